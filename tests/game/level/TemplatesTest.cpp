// The level-element templates a designer drops into a scene, loaded through the data
// layer and played headless.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/level/Antigravidade.h"
#include "game/level/GirarBase.h"
#include "game/level/tiro.h"
#include "game/level/vibrador.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct Templates : ::testing::Test {
  void SetUp() override { Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets"); }
  Runtime rt;
  GameObject* Place(const char* name, Vec3 at = Vec3(0.f)) {
    std::string error;
    EXPECT_NE(Resources::LoadTemplate(name, &error), nullptr) << error;
    GameObject* go = Resources::Instantiate(name);
    if (go) go->transform()->setPosition(at);
    return go;
  }
  Rigidbody* Ball(Vec3 at) {
    auto* go = GameObject::Create("Ball");
    go->tag = "Player";
    go->transform()->setPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    return go->AddComponent<Rigidbody>();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) rt.Frame(kStep);
  }
};

TEST_F(Templates, EveryElementLoads) {
  for (const char* name : {"LiftField", "MovingPlatform", "TimeLossVolume", "Launcher", "LauncherShell", "LauncherBurst",
                           "SpinningObstacle", "MusicLightShow"}) {
    std::string error;
    EXPECT_NE(Resources::LoadTemplate(name, &error), nullptr) << name << ": " << error;
  }
}

// A time-loss field must read without its red: its floor and its walls carry a pattern
// of light and dark (a player who cannot tell red from the floor still sees it).
TEST_F(Templates, TimeLossVolumeReadsByPatternNotColourAlone) {
  GameObject* volume = Place("TimeLossVolume");
  ASSERT_NE(volume, nullptr);
  for (const char* part : {"Floor", "Haze"}) {
    Transform* t = volume->transform()->Find(part);
    ASSERT_NE(t, nullptr) << part;
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial()) << part;
    auto texture = std::dynamic_pointer_cast<Texture2D>(renderer->sharedMaterial()->mainTexture());
    ASSERT_NE(texture, nullptr) << part << " has no pattern";
    float lo = 1.f, hi = 0.f;
    for (int y = 0; y < texture->height(); ++y)
      for (int x = 0; x < texture->width(); ++x) {
        const Color c = texture->GetPixel(x, y);
        const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
        lo = std::min(lo, luma);
        hi = std::max(hi, luma);
      }
    EXPECT_GT(hi - lo, 0.5f) << part << ": the pattern's light and dark are too close to read";
  }
}

TEST_F(Templates, LiftFieldRaisesTheBall) {
  ASSERT_NE(Place("LiftField"), nullptr);
  auto* ball = Ball(Vec3(0.f, 1.f, 0.f));
  Steps(50);
  EXPECT_GT(ball->transform()->position().y, 3.f);
  EXPECT_GT(ball->velocity().y, 0.f);
}

TEST_F(Templates, MovingPlatformCarriesTheBallRound) {
  GameObject* carousel = Place("MovingPlatform");
  ASSERT_NE(carousel, nullptr);
  auto* ball = Ball(Vec3(7.f, 1.f, 0.f));
  Steps(40);
  Transform* carrier = carousel->transform()->Find("Arm/Platform/Carrier");
  ASSERT_NE(carrier, nullptr);
  EXPECT_EQ(ball->transform()->parent(), carrier);
  Steps(200);  // 4 s at 20 degrees a second: 80 degrees round
  const Vec3 p = ball->transform()->position();
  EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 7.f, 0.5f);
  EXPECT_GT(std::abs(p.z), 5.f);
}

TEST_F(Templates, LauncherDropsAShellOnTheBallThatBurstsWhereItFalls) {
  // The shell is placed where the ball is but starts high above it, so a ball that stays
  // is hit and one that rolls on leaves it to burst on the floor; either way the burst's
  // mark is set down on the floor. Both cases side by side.
  struct Case {
    const char* what;
    float x;
    bool rollsOn;
    float burstY;
    Rigidbody* ball = nullptr;
  } cases[] = {{"the ball stays", 0.f, false, 0.35f}, {"the ball rolls on", 30.f, true, 0.35f}};  // both marks on the floor
  GameObject* floor = GameObject::Create("Floor");
  floor->tag = "FallGround";
  floor->transform()->setPosition(Vec3(15.f, -0.5f, 0.f));
  floor->AddComponent<BoxCollider>()->size = Vec3(80.f, 1.f, 40.f);
  for (Case& c : cases) {
    GameObject* launcher = Place("Launcher", Vec3(c.x, 0.f, 0.f));
    ASSERT_NE(launcher, nullptr);
    c.ball = Ball(Vec3(c.x, 10.f, 3.f));
    c.ball->useGravity = false;
    launcher->GetComponent<game::tiro>()->player = c.ball->transform();
  }
  Steps(2);
  for (Case& c : cases) c.ball->transform()->setPosition(Vec3(c.x, 1.f, 3.f));  // into range
  Steps(3);
  // The objects of one name near a case's x.
  auto near = [&](const Case& c, const char* name) {
    std::vector<GameObject*> out;
    rt.ForEachObject([&](GameObject* g) {
      if (g->name == name && std::abs(g->transform()->position().x - c.x) < 5.f) out.push_back(g);
      return true;
    }, true);
    return out;
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto shells = near(c, "Shell");
    ASSERT_EQ(shells.size(), 1u) << "a shell in the air";
    EXPECT_GT(shells[0]->transform()->position().y, 5.f);
    EXPECT_TRUE(near(c, "LauncherBurst (Clone)").empty()) << "nothing bursts at once";
    if (c.rollsOn) c.ball->transform()->setPosition(Vec3(c.x, 1.f, 9.f));
  }
  Steps(100);  // two seconds: the fall takes about one
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(near(c, "Shell").empty());
    const auto bursts = near(c, "LauncherBurst (Clone)");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(glm::length(bursts[0]->transform()->position() - Vec3(c.x, c.burstY, 3.f)), 0.5f);
  }
}

TEST_F(Templates, SpinningObstacleTurnsAQuarterASecond) {
  GameObject* bar = Place("SpinningObstacle");
  ASSERT_NE(bar, nullptr);
  Steps(50);
  EXPECT_NEAR(std::abs(bar->transform()->eulerAngles().y), 90.f, 0.5f);
}

TEST_F(Templates, MusicLightShowWiresItsBarsAndLamp) {
  GameObject* show = Place("MusicLightShow");
  ASSERT_NE(show, nullptr);
  auto* v = show->GetComponent<game::vibrador>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->cubes.size(), 16u);
  for (const auto& c : v->cubes) EXPECT_TRUE(c && c->transform()->IsChildOf(show->transform()));
  EXPECT_TRUE(v->audio && v->pointLight);
}

}  // namespace
