// The runner's splash, menu, shop and loading screen as they ship.
#include "tests/game/runner/RunnerFixture.h"

#include <cmath>

#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/runner/FlipBook.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/PurchaseItems.h"
#include "game/runner/RunnerAutoplay.h"
#include "game/runner/Totalcoins.h"
#include "engine/ui/Text.h"

namespace runnertest {

// Takes the runner through its scenes outside the level: splash, menu, shop and loading screen. A
// test loads a scene, runs enough frames for its opening movement to finish, taps a button where
// the camera shows it, and reads the outcome from the active scene, the shown texts or
// PlayerPrefs. Preferences that a scene is to show are written before Load. The last test joins
// the steps into one path from the splash to a finished run and back to the menu.
class MenuTest : public RunnerFixture {
 protected:
  // Reads the Text component on the child named "Text". A missing object is reported by Get; a
  // missing component gives an empty string, which then fails the caller's comparison.
  std::string TextOf(const std::string& path) {
    GameObject* go = Get(path + "/Text");
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
  }
};

TEST_F(MenuTest, TheSplashGrowsTheLogoThenLoadsTheMenuAfterTwoSeconds) {
  Load("Splash");
  Frames(1);
  EXPECT_EQ(Get("Logo")->transform()->localScale().x, 0.f);
  Frames(90);  // 1.8 s: grown, not gone yet
  EXPECT_EQ(Active(), "Splash");
  EXPECT_NEAR(Get("Logo")->transform()->localScale().x, 4.6f, 1e-3f);
  // With the 91 frames before, this makes 106 frames or 2.12 s, just past the two seconds.
  Frames(15);
  EXPECT_EQ(Active(), "menufree");
}

TEST_F(MenuTest, ATapSkipsTheSplash) {
  Load("Splash");
  Frames(3);
  // Only the press is sent, so the splash has to react to the pointer going down and not wait for
  // its release.
  PointerDown({640, 360});
  Frames(1);
  EXPECT_EQ(Active(), "menufree");
}

TEST_F(MenuTest, AReleaseOverEmptySpaceStillActsOnThePressedButton) {
  Load("menufree");
  Frames(80);  // the menu has dropped in
  // The place is worked out from the button's position at this moment, so a tap during the drop
  // would aim at a button still moving.
  PointerDown(ScreenOf("MenuRoot/PalyBtn"));
  PointerUp({4, 4});  // a corner with no button
  Frames(1);
  EXPECT_EQ(Active(), "load");
}

TEST_F(MenuTest, TheLoadingScreenShowsItsFlipBooksThenTheLevel) {
  Load("load");
  Frames(10);
  EXPECT_EQ(Active(), "load");
  const float turned = Get("Spinner")->transform()->localEulerAngles().y;
  Frames(1);
  EXPECT_NE(Get("Spinner")->transform()->localEulerAngles().y, turned);
  Until([&] { return Active() == "free"; }, 5);
  EXPECT_EQ(Active(), "free");
}

// A purchase needs the price in the total but never spends it; the price doubles.
struct BuyCase {
  const char* button;
  int total;
  bool bought;
  const char* countKey;
  // For a refused purchase this and the cost are not compared; there the keys must not exist at
  // all.
  int count;
  const char* costKey;
  int cost;
};
void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.button << "With" << c.total; }
class ShopTest : public MenuTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopTest, BuyingFromTheShop) {
  const BuyCase c = GetParam();
  PlayerPrefs::SetInt("TotalCoins", c.total);
  Load("menufree");
  Frames(80);
  Tap("MenuRoot/ShopBtn");
  // 110 frames are 2.2 s, so the slide is over before a button in the shop is aimed at.
  Frames(110);  // the 2 s slide
  EXPECT_NEAR(Get("MenuRoot/Shop")->transform()->position().x, 0.f, 1e-3f);
  Tap(std::string("MenuRoot/Shop/Store/") + c.button);
  EXPECT_EQ(Get("MenuRoot/Shop/NoCoins")->activeSelf(), !c.bought);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", -1), c.total);
  if (c.bought) {
    EXPECT_EQ(PlayerPrefs::GetInt(c.countKey, -1), c.count);
    EXPECT_EQ(PlayerPrefs::GetInt(c.costKey, -1), c.cost);
  } else {
    EXPECT_FALSE(PlayerPrefs::HasKey(c.countKey));
    EXPECT_FALSE(PlayerPrefs::HasKey(c.costKey));
    Tap("MenuRoot/Shop/NoCoins/OkayBtn");
    EXPECT_FALSE(Get("MenuRoot/Shop/NoCoins")->activeSelf());
  }
}

// Both prices start at 200. 200 is just enough and doubles the price to 400, 199 is one coin
// short, and 250 shows that a total above the price is not reduced either.
INSTANTIATE_TEST_SUITE_P(
    Purchases, ShopTest,
    ::testing::Values(BuyCase{"kunaiBUYButton", 200, true, "kunaiCount", 4, "kunaiCost", 400},
                      BuyCase{"kunaiBUYButton", 199, false, "kunaiCount", 0, "kunaiCost", 0},
                      BuyCase{"shurikenBUYButton", 250, true, "shurikenCount", 5, "shurikenCost", 400},
                      BuyCase{"shurikenBUYButton", 10, false, "shurikenCount", 0, "shurikenCost", 0}));

TEST_F(MenuTest, TheShopShowsTheStoredCountsAndPrices) {
  PlayerPrefs::SetInt("kunaiCount", 6);
  PlayerPrefs::SetInt("shurikenCost", 800);
  Load("menufree");
  Frames(2);
  // Two values are stored and two are not, so this also checks the starting ones: +2 shuriken and
  // a kunai price of 200.
  EXPECT_EQ(TextOf("MenuRoot/Shop/Store/KunaiCount"), "+6");
  EXPECT_EQ(TextOf("MenuRoot/Shop/Store/ShurikenCount"), "+2");
  EXPECT_EQ(TextOf("MenuRoot/Shop/Store/KunaiCost"), "200");
  EXPECT_EQ(TextOf("MenuRoot/Shop/Store/ShurikenCost"), "800");
}

TEST_F(MenuTest, QForgetsTheRunnersKeysAndKeepsTheBallGames) {
  // Gives every runner key a value, so the loop after the press cannot pass merely because a key
  // was never there.
  for (const char* k : game::Totalcoins::kRunnerKeys) PlayerPrefs::SetInt(k, 7);
  PlayerPrefs::SetFloat("musicVol", 0.4f);
  PlayerPrefs::SetString("Level1", "{\"timeLeft\": \"12\", \"finalized\": \"True\"}");
  Load("menufree");
  Frames(2);
  EXPECT_EQ(TextOf("MenuRoot/Total/Count"), "7");
  InputState::Get().InjectKey(KeyCode::Q, true);
  Frames(1);
  for (const char* k : game::Totalcoins::kRunnerKeys) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicVol", 0), 0.4f);
  EXPECT_TRUE(PlayerPrefs::HasKey("Level1"));
  EXPECT_EQ(TextOf("MenuRoot/Total/Count"), "0");
}

TEST_F(MenuTest, ExitLeadsBackToTheBallGame) {
  Load("menufree");
  Frames(80);
  Tap("MenuRoot/ExitBtn");
  Frames(1);
  EXPECT_EQ(Active(), "Menu");
  // Exit changes the scene within the program and must not ask the platform to quit.
  EXPECT_FALSE(Platform::quitRequested());
}

// A flip-book of four frames at 10 frames a second, stepped a tenth of a second at a
// time: 0, 1, 2, 3, then back to 0 once the position passes 3.
TEST_F(MenuTest, AFourFrameFlipBookWraps) {
  game::TextureList frames;
  for (int i = 0; i < 4; ++i) {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->name = "f" + std::to_string(i);
    frames.push_back(t);
  }
  GameObject* go = GameObject::Create("Book");
  go->AddComponent<MeshFilter>();
  auto* r = go->AddComponent<MeshRenderer>();
  r->sharedMaterials().push_back(std::make_shared<Material>("Unlit"));
  float position = 0;
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    // The position is carried from call to call and moves by 10 * 0.1 = 1 frame each time, so the
    // six calls show 0, 1, 2, 3, 0, 1.
    shown.push_back(game::FlipBook::Step(frames, position, 10, 0.1f, r));
    EXPECT_EQ(r->material()->mainTexture(), frames[static_cast<size_t>(shown.back())]);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  // Halves go to the even neighbour.
  EXPECT_EQ(game::FlipBook::FrameAt(0.5f), 0);
  // 1.5 goes up to 2 while 2.5 goes down to 2; plain rounding of halves upwards would give 3 for
  // the second.
  EXPECT_EQ(game::FlipBook::FrameAt(1.5f), 2);
  EXPECT_EQ(game::FlipBook::FrameAt(2.5f), 2);
  EXPECT_EQ(game::FlipBook::FrameAt(2.51f), 3);
}

// From the splash through the menu into a run, then home with the run's coins stored.
TEST_F(MenuTest, FromTheSplashIntoARunAndHomeWithTheCoinsStored) {
  PlayerPrefs::SetInt("TotalCoins", 5);
  Load("Splash");
  Frames(3);
  Tap(Vec2(640, 360));
  Frames(2);
  ASSERT_EQ(Active(), "menufree");
  Frames(80);
  Tap("MenuRoot/PalyBtn");
  Frames(1);
  ASSERT_EQ(Active(), "load");
  Until([&] { return Active() == "free"; }, 5);
  ASSERT_EQ(Active(), "free");
  // The autoplay plays the run out: it jumps for coins and strikes at enemies.
  GameObject::Create("Pilot")->AddComponent<game::RunnerAutoplay>();
  // The limit is 400 s of frame time, 20000 frames; a run that outlasts it fails at the next line.
  Until([&] { return Get("HUD/ScoreBoard")->activeSelf(); }, 400);
  ASSERT_TRUE(Get("HUD/ScoreBoard")->activeSelf());
  // Read before going home, while the level's HUD that holds the count is still loaded.
  const int coins = game::InGameUI0::staticInstance()->coins;
  EXPECT_GT(coins, 0);
  Frames(5);
  EXPECT_EQ(TextOf("HUD/ScoreBoard/Inner/Score"), "Score : " + std::to_string(coins));
  EXPECT_EQ(TextOf("HUD/ScoreBoard/Inner/Total"), std::to_string(5 + coins));
  Tap("HUD/ScoreBoard/Inner/HomeBtn");
  Until([&] { return Active() == "menufree"; }, 2);
  ASSERT_EQ(Active(), "menufree");
  Frames(2);
  EXPECT_EQ(TextOf("MenuRoot/Total/Count"), std::to_string(5 + coins));
  // The scratch folder starts without a best score, so this run's coins become the best.
  EXPECT_EQ(PlayerPrefs::GetInt("high", 0), coins);
  // Stored: a new run of the program reads it back.
  NewRuntime();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins", 0), 5 + coins);
}

}  // namespace runnertest
