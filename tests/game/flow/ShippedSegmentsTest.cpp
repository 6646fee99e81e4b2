// The shipped level's segments themselves: none is cleared by holding Up, the ball rolls,
// lands and knocks as tuned, and the first-time tips show once and are remembered.
#include <cmath>
#include <set>

#include "FlowFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/core/Trigger3D.h"
#include "game/level/LevelHint.h"
#include "game/ui/LevelMap.h"
#include "game/ui/ScenarioNode.h"

namespace flowtest {

class ShippedSegments : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    rt.reset();
    Resources::SetRoot("");
    Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
    Database::Forget();
    NewRuntime();
  }
  void NewRuntime() {
    rt.reset();
    rt = std::make_unique<Runtime>();
    Resources::InstallSceneResolver(*rt);
    rt->SetBuildList({SceneNames::kMenu, SceneNames::kLevel});
  }
  // Starts the level scene at level `n` and lets its countdown finish. A later level
  // starts with the time the one before it stored, none here: the clock gets a minute.
  void StartAt(int n) {
    GameManager::setCurrentLevelConfig(Resources::LoadAsset<NewLevelConfig>("Level" + std::to_string(n)));
    Load(SceneNames::kLevel);
    Until([&] { return gm()->state() == GameState::Running; });
    ASSERT_EQ(gm()->state(), GameState::Running);
    if (gm()->timeLeft() < 60.f) gm()->setTimeLeft(60.f);
  }
  int levelCount() { return static_cast<int>(Database::instance()->LevelConfigs.size()); }
  Rigidbody* body() { return ball()->m_Rigidbody(); }
  static float Flat(const Vec3& v) { return std::hypot(v.x, v.z); }
  // Sets the ball rolling without slip at velocity v along the floor.
  void Roll(const Vec3& at, const Vec3& v) {
    PlaceBall(at);
    body()->setVelocity(v);
    body()->setAngularVelocity(Vec3(v.z, 0.f, -v.x) / 0.5f);
  }
};

TEST_F(ShippedSegments, HoldingUpClearsNoSegmentForFree) {
  // Each segment either stops a ball that only rolls straight on (a wall, a pit, a knock
  // into lava) or makes it pay on the clock for the gate.
  const int count = levelCount();
  ASSERT_EQ(count, 16);
  for (int n = 1; n <= count; ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    NewRuntime();
    StartAt(n);
    const float gateZ = checkpoint(n)->activator->transform()->position().z - 0.5f;
    const float clock = gm()->timeLeft();
    InputState::Get().InjectKey(KeyCode::UpArrow, true);
    double played = 0;
    bool atGate = false;
    while (played < 25 && gm()->state() == GameState::Running && !atGate) {
      Frames(1);
      played += 0.02;
      const Vec3 p = ball()->transform()->position();
      atGate = p.z >= gateZ && p.y > -0.5f;
    }
    InputState::Get().InjectKey(KeyCode::UpArrow, false);
    Frames(1);
    if (!atGate) {
      EXPECT_GT(gm()->timeLeft(), 0.f) << "the clock ran out: nothing was tried";
      std::printf("[ hold up ] Level%d: %s after %.1f s\n", n, gm()->state() == GameState::Gameover ? "killed" : "stuck", played);
      continue;
    }
    const float penalty = clock - gm()->timeLeft() - static_cast<float>(played);
    std::printf("[ hold up ] Level%d: at the gate after %.1f s, %.1f s lost on the way\n", n, played, penalty);
    EXPECT_GT(penalty, 4.f) << "reached the gate in " << played << " s holding Up, losing nothing";
  }
}

TEST_F(ShippedSegments, TheBallCoastsLandsAndBouncesAsTuned) {
  StartAt(1);
  // The first segment's flat stretch, on the open lane right of the first barrier.
  const Vec3 lane(2.5f, 0.5f, 5.f);
  struct Case {
    const char* what;
    std::function<float()> measure;
    float low, high;
  } cases[] = {
      {"speed lost in a second of coasting", [&] {
         Roll(lane, Vec3(0, 0, 4));
         Frames(2);
         const float v0 = Flat(body()->velocity());
         Seconds(1);
         return 1.f - Flat(body()->velocity()) / v0;
       }, 0.2f, 0.4f},
      {"speed lost by landing from a jump", [&] {
         Roll(lane, Vec3(0, 0, 4));
         Frames(3);
         ball()->Jump();
         Until([&] { return !ball()->isGrounded; }, 1);
         float before = 0;
         Until([&] {
           before = Flat(body()->velocity());
           return ball()->isGrounded && body()->velocity().y <= 0.f;
         }, 3);
         Frames(5);
         return 1.f - Flat(body()->velocity()) / before;
       }, -0.02f, 0.12f},
      {"speed given back by a wall", [&] {
         Roll(Vec3(0.f, 0.5f, 7.f), Vec3(5, 0, 0));
         float in = 0, out = 0;
         for (int i = 0; i < 100; ++i) {
           Frames(1);
           const float vx = body()->velocity().x;
           if (vx > in) in = vx;
           if (-vx > out) out = -vx;
         }
         return out / in;
       }, 0.2f, 0.6f},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float f = c.measure();
    std::printf("[ feel ] %s: %.3f\n", c.what, f);
    EXPECT_GE(f, c.low);
    EXPECT_LE(f, c.high);
  }
}

TEST_F(ShippedSegments, AShellFallsOnABallThatStaysButMissesOneThatRollsOn) {
  // Segment 9's first launcher, its range crossed on the open lane at rest and at speed.
  struct Case {
    const char* what;
    float speed;
    float lostAtLeast, lostAtMost;  // clock lost beyond the time played
  } cases[] = {{"at rest", 0.f, 4.5f, 5.5f}, {"rolling on", 4.5f, -0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewRuntime();
    StartAt(9);
    const Vec3 range = Find("Segment9/Launcher11/Range")->transform()->position();
    // At rest in the range; rolling from just before it.
    Roll(Vec3(1.5f, 0.5f, range.z - (c.speed > 0.f ? 1.5f : 0.f)), Vec3(0.f, 0.f, c.speed));
    const float clock = gm()->timeLeft();
    Seconds(2);
    const float lost = clock - gm()->timeLeft() - 2.f;
    EXPECT_GE(lost, c.lostAtLeast);
    EXPECT_LE(lost, c.lostAtMost);
    // Every scorch mark lies on the floor, the one of a shell that met the ball too.
    int marks = 0;
    rt->ForEachObject(
        [&](GameObject* g) {
          if (g->name != "Scorch") return true;
          ++marks;
          EXPECT_NEAR(g->transform()->position().y, 0.01f, 0.02f) << "a scorch mark off the floor";
          return true;
        },
        false);
    if (c.speed == 0.f) {
      EXPECT_GE(marks, 1) << "the hit left a mark";
    }
  }
}

TEST_F(ShippedSegments, EveryTipHasItsTextItsOwnKeyAndTheCard) {
  Load(SceneNames::kLevel);
  std::set<std::string> keys;
  int tips = 0;
  for (LevelHint* h : FindObjectsOfType<LevelHint>(true)) {
    SCOPED_TRACE(h->gameObject()->name);
    ++tips;
    EXPECT_FALSE(h->text.empty());
    EXPECT_TRUE(keys.insert(h->StoredKey()).second) << "two tips share " << h->StoredKey();
    EXPECT_TRUE(h->panel && h->label);
    Collider* trigger = h->GetComponent<Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
  }
  EXPECT_GE(tips, 10) << "a tip where each new idea appears";
}

TEST_F(ShippedSegments, ATipShowsTheFirstTimeOnlyAndIsRemembered) {
  StartAt(1);
  LevelHint* tip = Find("Segment1/HintRoll")->GetComponent<LevelHint>();
  GameObject* card = Find("HintPanel/Panel");
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->activeInHierarchy());
  const Vec3 at = tip->transform()->position();
  PlaceBall(Vec3(at.x, 0.5f, at.z));
  Frames(2);
  ASSERT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(Find("HintPanel/Panel/Text")->GetComponent<Text>()->text, tip->text);
  Seconds(tip->showSeconds + 0.5);
  EXPECT_FALSE(card->activeInHierarchy()) << "the tip goes once read";
  // Back out and in again: already seen.
  PlaceBall(Vec3(at.x, 0.5f, at.z - 2.f));
  Frames(2);
  PlaceBall(Vec3(at.x, 0.5f, at.z));
  Frames(2);
  EXPECT_FALSE(card->activeInHierarchy());
  // A later run with the same preferences stays quiet too; a tip not yet seen still shows.
  ASSERT_TRUE(PlayerPrefs::Save());
  NewRuntime();
  StartAt(1);
  card = Find("HintPanel/Panel");
  PlaceBall(Vec3(at.x, 0.5f, at.z));
  Frames(2);
  EXPECT_FALSE(card->activeInHierarchy());
  LevelHint* jump = Find("Segment2/HintJump")->GetComponent<LevelHint>();
  EXPECT_FALSE(jump->alreadyShown());
  EXPECT_TRUE(jump->Show());
  EXPECT_TRUE(card->activeInHierarchy());
  EXPECT_EQ(Find("HintPanel/Panel/Text")->GetComponent<Text>()->text, jump->text);
}

// The tip card never hides the ball, on a desktop, an upright phone and a phone on its side
// (where the card under the clock would sit on the ball and moves beside it instead).
TEST_F(ShippedSegments, TheTipCardLeavesTheBallInSight) {
  const struct {
    int width, height;
    PlatformKind kind;
  } screens[] = {{1280, 720, PlatformKind::Desktop}, {720, 1280, PlatformKind::Mobile},
                 {1688, 780, PlatformKind::Mobile}, {2400, 1080, PlatformKind::Mobile}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    Platform::setKind(s.kind);
    Platform::setScreenSize(s.width, s.height);
    NewRuntime();
    StartAt(1);
    Seconds(1.0);  // the camera settles behind the ball
    LevelHint* tip = Find("Segment1/HintRoll")->GetComponent<LevelHint>();
    ASSERT_TRUE(tip->Show());
    Frames(2);
    const UiRect card = Find("HintPanel/Panel")->GetComponent<RectTransform>()->worldRect();
    const Camera* cam = Camera::main();
    const Vec3 ball = Find("Ball")->transform()->position();
    const Vec3 centre = cam->WorldToScreenPoint(ball);
    const float r = glm::length(Vec2(cam->WorldToScreenPoint(ball + cam->transform()->up() * 0.5f)) - Vec2(centre));
    EXPECT_TRUE(centre.x + r < card.x || centre.x - r > card.xMax() || centre.y + r < card.y || centre.y - r > card.yMax())
        << "card " << card.x << "," << card.y << " " << card.width << "x" << card.height << " covers the ball at "
        << centre.x << "," << centre.y << " (radius " << r << ")";
    EXPECT_GE(card.x, 0.f);
    EXPECT_LE(card.xMax(), static_cast<float>(s.width));
    PlayerPrefs::DeleteKey(tip->StoredKey());
  }
  Platform::setKind(PlatformKind::Desktop);
  Platform::setScreenSize(1280, 720);
}

TEST_F(ShippedSegments, TheMapShowsEveryLevelAndItsLastNodeOpensTheLastSegment) {
  Load(SceneNames::kMenu);
  LevelMap* map = FindFirstObjectOfType<LevelMap>();
  ASSERT_NE(map, nullptr);
  const int count = levelCount();
  ASSERT_EQ(map->nodeCount(), count);
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(map->node(i), nullptr);
    EXPECT_EQ(map->node(i)->LevelConfig, Database::instance()->LevelConfigs[static_cast<size_t>(i)]);
    EXPECT_EQ(map->node(i)->gameObject()->name, "Level" + std::to_string(i + 1));
  }
  map->node(count - 1)->Open();
  Until([&] { return FindFirstObjectOfType<GameManager>() != nullptr; }, 6);
  ASSERT_EQ(rt->activeScene().name(), SceneNames::kLevel);
  Frames(2);
  EXPECT_EQ(gm()->currentCheckpoint.get(), checkpoint(count));
  EXPECT_TRUE(Find("Segment" + std::to_string(count))->activeInHierarchy());
  EXPECT_FALSE(Find("Segment1")->activeInHierarchy());
}

}  // namespace flowtest
