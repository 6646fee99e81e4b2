// The map menu: one node per level with its progress, the total time in hand, finger
// panning and the snap, the flight into a level and the credits tour.
#include <cmath>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ScenarioNode.h"
#include "game/core/SceneTransition.h"

using namespace uitest;

namespace {

class MenuTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeMenuRoot();
  }
  void LoadMenu() {
    Load("Menu");
    Frames(1);
  }
  MainMenu* menu() { return FindFirstObjectOfType<MainMenu>(); }
  Transform* camera() { return Find("Main Camera")->transform(); }
  ScenarioNode* node(int i) { return Find("Map/Level" + std::to_string(i))->GetComponent<ScenarioNode>(); }
  bool Active(const std::string& path) {
    GameObject* go = Find(path);
    return go && go->activeSelf();
  }
  Vec3 CameraPoint(int i) { return node(i)->CameraPosition->position(); }
  // A finger pressed on open sea (no UI under it), dragged by `dx` pixels a frame.
  void Drag(std::vector<float> steps, Vec2 from = {300.f, 300.f}) {
    InputState::Get().InjectFingerDown(0, from);
    Frames(1);
    for (float dx : steps) {
      from.x += dx;
      InputState::Get().InjectFingerMove(0, from);
      Frames(1);
    }
  }
  void Lift() {
    InputState::Get().InjectFingerUp(0);
    Frames(1);
  }
};

TEST_F(MenuTest, OneNodePerLevelShowingItsNumberAndProgress) {
  StoreRecord("Map1", "-17.5", true);
  StoreRecord("Map3", "4", true);
  LoadMenu();
  ASSERT_EQ(FindObjectsOfType<ScenarioNode>(false).size(), 8u);
  for (int i = 1; i <= 8; ++i) {
    const std::string p = "Map/Level" + std::to_string(i);
    ASSERT_NE(Find(p), nullptr) << p;
    EXPECT_EQ(node(i)->LevelConfig->levelName(), "Map" + std::to_string(i));
    EXPECT_EQ(Find(p + "/Canvas/Button/Number")->GetComponent<Text>()->text, std::to_string(i));
    const bool done = i == 1 || i == 3;
    EXPECT_EQ(Active(p + "/Trophy"), done) << p;
    EXPECT_EQ(Active(p + "/Canvas/Done"), done) << p;
    EXPECT_EQ(Active(p + "/Canvas/Best"), done) << p;
    EXPECT_EQ(Active(p + "/Pending"), !done) << p;
    EXPECT_EQ(Active(p + "/Canvas/New"), !done) << p;
  }
  EXPECT_EQ(Find("Map/Level1/Canvas/Best/Text")->GetComponent<Text>()->text, "102.5 s");
  EXPECT_EQ(Find("Map/Level3/Canvas/Best/Text")->GetComponent<Text>()->text, "106.5 s");
  // The camera starts over the first level still to finish.
  EXPECT_EQ(camera()->position(), CameraPoint(2));
}

TEST_F(MenuTest, TotalTimeAddsTheFirstLevelsTimeAndTheOthersResults) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> records;
    float total;
  } cases[] = {{{}, 120.f},
               {{{"Map2", "10"}, {"Map3", "-5"}}, 125.f},
               {{{"Map1", "-30"}, {"Map2", "-20"}, {"Map8", "7.5"}}, 107.5f}};
  for (auto& c : cases) {
    PlayerPrefs::DeleteAll();
    for (auto& [level, time] : c.records) StoreRecord(level, time, false);
    MakeMenuRoot();  // a fresh program run: levels not loaded yet
    LoadMenu();
    EXPECT_FLOAT_EQ(menu()->totalTimeLeft, c.total);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f s", c.total);
    EXPECT_EQ(Find("MenuUI/Total/Value")->GetComponent<Text>()->text, shown);
  }
}

TEST_F(MenuTest, DragPansAgainstTheFingerAndStopsASnap) {
  LoadMenu();
  const Vec3 start = camera()->position();
  Drag({-50.f, -50.f});  // finger moves left: camera moves right by 100 px x 0.02
  EXPECT_NEAR(camera()->position().x, start.x + 2.f, 1e-4);
  EXPECT_EQ(camera()->position().y, start.y);
  EXPECT_EQ(camera()->position().z, start.z);
  Lift();
  Seconds(0.9);  // the snap starts 0.8 s after the lift
  ASSERT_TRUE(menu()->tween().IsPlaying());
  const float during = camera()->position().x;
  EXPECT_LT(during, start.x + 2.f);  // gliding back to level 1
  Drag({20.f});
  EXPECT_FALSE(menu()->tween().IsPlaying());
  const float held = camera()->position().x;
  Seconds(0.5);
  EXPECT_EQ(camera()->position().x, held);  // the finger holds it
  Lift();
  Seconds(0.8 + 2.f / 7.f + 0.2);
  EXPECT_NEAR(camera()->position().x, start.x, 1e-3);
  EXPECT_EQ(camera()->position(), CameraPoint(1));
}

TEST_F(MenuTest, SnapGoesToTheNearestNodeUnlessAFingerIsDown) {
  LoadMenu();
  Drag({-100.f, -100.f, -60.f});  // 5.2 units right: nearer level 2 (x 8) than level 1
  Lift();
  Seconds(0.7);
  InputState::Get().InjectFingerDown(1, {100.f, 300.f});  // touching when the delay ends
  Seconds(0.2);
  EXPECT_FALSE(menu()->tween().IsPlaying());
  InputState::Get().InjectFingerUp(1);
  Frames(1);
  Seconds(0.8 + 3.f / 7.f + 0.3);
  EXPECT_EQ(camera()->position(), CameraPoint(2));
}

TEST_F(MenuTest, TiesGoToTheFirstNodeInOrder) {
  LoadMenu();
  const float midway = (CameraPoint(1).x + CameraPoint(2).x) / 2.f;
  EXPECT_EQ(menu()->NearestNode(midway), node(1));
  EXPECT_EQ(menu()->NearestNode(midway + 0.01f), node(2));
  node(1)->gameObject()->SetActive(false);
  EXPECT_EQ(menu()->NearestNode(0.f), node(2));  // inactive nodes are not on the map
}

TEST_F(MenuTest, OpenSettingsBlocksPanningAndSnapping) {
  LoadMenu();
  ConfigUI::Instance()->Open();
  const Vec3 start = camera()->position();
  Drag({-80.f, -80.f});
  Lift();
  Seconds(1.5);
  EXPECT_EQ(camera()->position(), start);
  ConfigUI::Instance()->Close();
  Drag({-80.f});
  EXPECT_NE(camera()->position(), start);
}

TEST_F(MenuTest, OpeningALevelFliesInAndLoadsTheLevelSceneHalfWay) {
  LoadMenu();
  ScenarioNode* first = node(1);
  ScenarioNode* second = node(2);
  const Vec3 a = first->OpeningScenarioPath[0]->position();
  first->Open();
  EXPECT_TRUE(menu()->buzy);
  EXPECT_EQ(GameManager::currentLevelConfig(), first->LevelConfig);
  EXPECT_FALSE(Active("Map/Level1/Canvas"));
  second->Open();  // refused while busy, but its own canvas still hides
  EXPECT_EQ(GameManager::currentLevelConfig(), first->LevelConfig);
  EXPECT_FALSE(Active("Map/Level2/Canvas"));

  float nearest = 1e9f;
  double fadeStarted = -1;
  for (double t = 0.02; t < 2.4; t += 0.02) {
    Frames(1);
    nearest = std::min(nearest, glm::distance(camera()->position(), a));
    if (fadeStarted < 0 && FindFirstObjectOfType<SceneTransition>()) fadeStarted = t;
  }
  EXPECT_LT(nearest, 0.3f);  // the curve goes through the path's points
  EXPECT_NEAR(fadeStarted, 1.5, 0.05);  // half the 3 s flight
  Until([&] { return FindFirstObjectOfType<MainMenu>() == nullptr; });
  EXPECT_EQ(rt->activeScene().name(), "f1");
}

TEST_F(MenuTest, AOnePointPathFliesStraight) {
  LoadMenu();
  ScenarioNode* first = node(1);
  first->OpeningScenarioPath.resize(1);
  const Vec3 from = camera()->position();
  const Vec3 to = first->OpeningScenarioPath[0]->position();
  first->Open();
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const Vec3 p = camera()->position();
    const float off = glm::length(glm::cross(glm::normalize(to - from), p - from));
    EXPECT_LT(off, 1e-3f) << "frame " << i;
  }
}

TEST_F(MenuTest, CreditsTourFliesRoundAndGivesTheMenuBack) {
  LoadMenu();
  auto* bar = Find("MenuUI/ActionBar")->GetComponent<RectTransform>();
  auto* group = bar->GetComponent<CanvasGroup>();
  const float barY = bar->anchoredPosition().y;
  menu()->PerformCreditsTour();
  EXPECT_TRUE(menu()->buzy);
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(Active("MenuUI/Credits"));
  Seconds(1.6);
  EXPECT_NEAR(bar->transform()->position().y, -50.f, 0.5f);
  Drag({-100.f});  // ignored while the tour runs: no snap follows the lift
  Lift();
  Seconds(0.9);
  EXPECT_FALSE(menu()->tween().IsPlaying());
  Until([&] { return !menu()->buzy; }, 30);
  EXPECT_FALSE(menu()->buzy);
  EXPECT_TRUE(group->interactable);
  EXPECT_FALSE(Active("MenuUI/Credits"));
  EXPECT_EQ(camera()->position(), CameraPoint(1));
  Seconds(1.6);
  EXPECT_NEAR(bar->anchoredPosition().y, barY, 1e-3);
}

}  // namespace

TEST_F(MenuTest, TiltIsOfferedOnlyWhereItCanWork) {
  // A phone (or a phone's browser) whose motion sensor never answered cannot tilt; a
  // computer tilts with the arrow keys. The shipped settings panel's Tilt choice follows.
  struct Case {
    const char* name;
    PlatformKind kind;
    bool motion;
    bool offered;
  };
  const Case cases[] = {
      {"phone, no sensor reading", PlatformKind::Mobile, false, false},
      {"phone, the sensor answered", PlatformKind::Mobile, true, true},
      {"computer", PlatformKind::Desktop, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Platform::setKind(c.kind);
    LoadMenu();
    InputState::Get().Reset();
    ConfigUI::Instance()->Open();
    Frames(2);
    if (c.motion) {
      InputState::Get().InjectAcceleration({0.f, -0.3f, -0.95f});
      Frames(2);
    }
    auto* tilt = Find("MenuUI/Settings/Panel/Controls/Tilt")->GetComponent<Selectable>();
    ASSERT_NE(tilt, nullptr);
    EXPECT_EQ(tilt->interactable(), c.offered);
    EXPECT_TRUE(Find("MenuUI/Settings/Panel/Controls/Analogic")->GetComponent<Selectable>()->interactable());
  }
}
