// The level-element templates a designer drops into a scene, loaded through the data
// layer and played headless.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Light.h"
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

TEST_F(Templates, LauncherFiresAtTheBallAndTheShellBursts) {
  GameObject* launcher = Place("Launcher");
  ASSERT_NE(launcher, nullptr);
  auto* ball = Ball(Vec3(0.f, 10.f, 3.f));
  ball->useGravity = false;
  launcher->GetComponent<game::tiro>()->player = ball->transform();
  Steps(2);
  ball->transform()->setPosition(Vec3(0.f, 1.f, 3.f));  // into range
  Steps(3);
  int bursts = 0, shells = 0;
  rt.ForEachObject([&](GameObject* g) {
    bursts += g->name == "LauncherBurst (Clone)";
    shells += g->name == "LauncherShell (Clone)";
    if (g->name == "LauncherBurst (Clone)") {
      EXPECT_LT(glm::length(g->transform()->position() - Vec3(0.f, 1.f, 3.f)), 1e-3f);
    }
    return true;
  }, true);
  EXPECT_EQ(bursts, 1);
  EXPECT_EQ(shells, 0);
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
