// The shipped level itself, played by placing the ball: a retry while a gate's door
// waits, and the game-over panel with the keys and pad buttons that answer it.
#include "FlowFixture.h"
#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/SceneLook.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiFormat.h"
#include "game/ui/InGameUI.h"
#include "game/core/Trigger3D.h"
#include "game/core/SceneNames.h"

namespace flowtest {

class ShippedLevel : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    rt.reset();
    Resources::SetRoot("");
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
    Database::Forget();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({SceneNames::kMenu, SceneNames::kLevel});
  }
};

TEST_F(ShippedLevel, RetryWhileTheDoorWaitsKeepsItShutAndTheSegmentsLook) {
  Load(SceneNames::kLevel);
  Until([&] { return gm()->state() == GameState::Running; });
  ASSERT_EQ(gm()->state(), GameState::Running);
  Checkpoint* gate = checkpoint(1);
  ASSERT_TRUE(gate && gate->door && gate->door->doorTransform && gate->activator);
  SceneLook* own = Find("Segment1")->GetComponent<SceneLook>();
  SceneLook* next = Find("Segment2")->GetComponent<SceneLook>();
  ASSERT_TRUE(own && next);
  ASSERT_NE(own->fogColor, next->fogColor);  // else the look could not tell them apart
  const float shut = gate->door->doorTransform->position().y;

  bool reached = false;
  Checkpoint::OnPlayerEnter.Add([&](Checkpoint*) { reached = true; });
  PlaceBall(gate->activator->transform()->position());
  Until([&] { return reached; }, 1);
  ASSERT_TRUE(reached);
  // The gate fades to what lies ahead over a second, not in one frame; 0.4 s in, the
  // door still waits (0.5-1.5 s).
  Frames(20);
  const Color midway = RenderSettings::fogColor();
  EXPECT_GT(glm::distance(midway, own->fogColor), 0.01f);
  EXPECT_GT(glm::distance(midway, next->fogColor), 0.01f);
  ASSERT_FLOAT_EQ(gate->door->doorTransform->position().y, shut);  // still waiting (0.5-1.5 s)

  gm()->Retry();
  EXPECT_EQ(RenderSettings::fogColor(), own->fogColor);
  Seconds(4);  // past the longest wait, the rewind and most of the count
  EXPECT_FLOAT_EQ(gate->door->doorTransform->position().y, shut);
  EXPECT_EQ(RenderSettings::fogColor(), own->fogColor);
  EXPECT_EQ(gm()->currentCheckpoint.get(), gate);

  // Reaching the gate again opens the door and shows the next look again.
  Until([&] { return gm()->state() == GameState::Running; });
  ASSERT_EQ(gm()->state(), GameState::Running);
  PlaceBall(gate->respawn->position());
  Frames(3);
  PlaceBall(gate->activator->transform()->position());
  Seconds(3);
  EXPECT_GT(std::abs(gate->door->doorTransform->position().y - shut), 1.f);
  EXPECT_EQ(RenderSettings::fogColor(), next->fogColor);
  Checkpoint::OnPlayerEnter.Clear();
}

// Both ways a run ends show the panel at once, with a choice focused; each way of
// answering does what it says.
TEST_F(ShippedLevel, GameOverShowsOnAFallAndATimeOutAndAnswersKeysAndPads) {
  enum class End { Fall, TimeOut };
  enum class Answer { KeyR, KeyReturn, PadSouth, KeyEscape, PadEast };
  const struct {
    End end;
    Answer answer;
    bool retries;  // else back to the menu
  } cases[] = {{End::Fall, Answer::KeyR, true},         {End::TimeOut, Answer::KeyReturn, true},
               {End::Fall, Answer::PadSouth, true},     {End::TimeOut, Answer::KeyEscape, false},
               {End::Fall, Answer::PadEast, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "end " << static_cast<int>(c.end) << ", answer " << static_cast<int>(c.answer));
    Load(SceneNames::kLevel);
    Until([&] { return gm()->state() == GameState::Running; });
    ASSERT_EQ(gm()->state(), GameState::Running);
    GameObject* panel = Find("HUD/GameOverPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeInHierarchy());
    if (c.end == End::Fall) {
      const auto kills = FindGameObjectsWithTag("Kill");
      ASSERT_FALSE(kills.empty());
      PlaceBall(kills.front()->transform()->position());
    } else {
      gm()->setTimeLeft(0.01f);
    }
    Until([&] { return gm()->state() == GameState::Gameover; }, 2);
    ASSERT_EQ(gm()->state(), GameState::Gameover);
    Frames(1);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(Find("HUD/GameOverPanel/Panel/Reason")->GetComponent<Text>()->text,
              c.end == End::Fall ? "The ball fell." : "The clock ran out.");
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), Find("HUD/GameOverPanel/Panel/Retry"));
    if (c.end == End::Fall) {
      EXPECT_GT(InGameUI::Instance()->fallFlash->color.a, 0.2f);
    }

    InputState& in = InputState::Get();
    auto press = [&](auto inject) {
      inject(true);
      Frames(1);
      inject(false);
      Frames(1);
    };
    switch (c.answer) {
      case Answer::KeyR: press([&](bool d) { in.InjectKey(KeyCode::R, d); }); break;
      case Answer::KeyReturn: press([&](bool d) { in.InjectKey(KeyCode::Return, d); }); break;
      case Answer::KeyEscape: press([&](bool d) { in.InjectKey(KeyCode::Escape, d); }); break;
      case Answer::PadSouth:
      case Answer::PadEast:
        in.InjectGamepadConnected(0, true);
        press([&](bool d) { in.InjectGamepadButton(0, c.answer == Answer::PadSouth ? GamepadButton::South : GamepadButton::East, d); });
        break;
    }
    if (c.retries) {
      EXPECT_EQ(gm()->state(), GameState::Restarting);
      EXPECT_FALSE(panel->activeInHierarchy());
      Until([&] { return gm()->state() == GameState::Running; });
      EXPECT_EQ(gm()->state(), GameState::Running);
    } else {
      Frames(2);
      EXPECT_EQ(rt->activeScene().name(), SceneNames::kMenu);
    }
    in.InjectReleaseAll();
    Frames(1);
  }
}

TEST_F(ShippedLevel, AGateShowsABannerWithTheLevelsTimeForAMoment) {
  Load(SceneNames::kLevel);
  Until([&] { return gm()->state() == GameState::Running; });
  GameObject* banner = Find("HUD/GateBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->activeInHierarchy());
  Seconds(2);  // spend some of the first level's clock
  Checkpoint* gate = checkpoint(1);
  const float start = GameManager::currentLevelConfig()->bonusTime();
  PlaceBall(gate->activator->transform()->position());
  Until([&] { return banner->activeInHierarchy(); }, 1);
  ASSERT_TRUE(banner->activeInHierarchy());
  const float clock = gm()->timeLeft();
  EXPECT_EQ(Find("HUD/GateBanner/Title")->GetComponent<Text>()->text, "Level 1 cleared");
  const std::string detail = Find("HUD/GateBanner/Detail")->GetComponent<Text>()->text;
  EXPECT_EQ(detail, UiFormat::FormatNumber(clock, "0.0") + " s carried on \u00b7 took " +
                        UiFormat::FormatNumber(start - clock, "0.0") + " s");
  Seconds(3);
  EXPECT_FALSE(banner->activeInHierarchy());
  // The last gate of the chain says so.
  InGameUI::Instance()->Checkpoint_OnPlayerEnter(checkpoint(static_cast<int>(Database::instance()->LevelConfigs.size())));
  EXPECT_EQ(Find("HUD/GateBanner/Title")->GetComponent<Text>()->text, "All levels cleared!");
  EXPECT_NE(Find("HUD/GateBanner/Detail")->GetComponent<Text>()->text.find(" s left"), std::string::npos);
}

// Every lava surface of the level tells itself by a pattern, not by its colour alone: seen
// in grey (or by an eye that mixes red and green up), its crust's dark cracks stand well
// apart from its glowing cells. A glow strong enough to light the cracks up too would
// flatten it into a grey patch again.
TEST_F(ShippedLevel, TheLavaReadsByItsCracklesInGrey) {
  Load(SceneNames::kLevel);
  Frames(1);
  auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  auto srgb = [](float c) { c = std::clamp(c, 0.f, 1.f); return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f; };
  int surfaces = 0;
  // The segments ahead wait switched off: look at them too.
  for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>(true)) {
    if (r->gameObject()->name.rfind("Lava", 0) != 0) continue;
    ++surfaces;
    const auto material = r->sharedMaterial();
    ASSERT_NE(material, nullptr) << r->gameObject()->name;
    auto texture = std::dynamic_pointer_cast<Texture2D>(material->mainTexture());
    ASSERT_TRUE(texture && texture->width() > 1) << r->gameObject()->name << " has no pattern to show";
    const Color tint = material->color(), glow = material->GetColor("_EmissionColor");
    // What the fully lit surface shows, as grey.
    std::vector<float> grey;
    for (int y = 0; y < texture->height(); ++y)
      for (int x = 0; x < texture->width(); ++x) {
        const Color t = texture->GetPixel(x, y);
        float shown[3];
        for (int c = 0; c < 3; ++c) shown[c] = srgb(linear(tint[c]) * linear(t[c]) + glow[c]);
        grey.push_back(0.299f * shown[0] + 0.587f * shown[1] + 0.114f * shown[2]);
      }
    std::sort(grey.begin(), grey.end());
    const float cracks = grey[grey.size() / 10], cells = grey[grey.size() * 6 / 10];
    EXPECT_GT(cells - cracks, 0.2f) << r->gameObject()->name << ": cracks at " << cracks << ", cells at " << cells << " of grey";
    EXPECT_LT(cracks, 0.4f) << r->gameObject()->name << ": the glow lights the cracks up";
  }
  EXPECT_GT(surfaces, 10);  // the level's pits and gaps, not none
}

}  // namespace flowtest
