#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "game/player/CameraFollow.h"
#include "game/player/LevelCamera.h"
#include "game/player/camera.h"
#include "game/player/segueponto.h"

using namespace engine;
using namespace game;

namespace {

struct CameraScene : ::testing::Test {
  Runtime rt;
  GameObject* ball = nullptr;
  GameObject* cam = nullptr;
  void SetUp() override {
    ball = GameObject::Create("Ball");
    ball->tag = "Player";
    cam = GameObject::Create("Main Camera");
  }
  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) rt.Frame(dt);
  }
};

}  // namespace

TEST_F(CameraScene, FollowKeepsDepthBehindTheBallAndLeavesXYAndRotation) {
  ball->transform()->setPosition({5, 1, 100});
  cam->transform()->setPosition({3, 8, 0});
  cam->transform()->setEulerAngles({20, 0, 0});
  const Quat rotation = cam->transform()->rotation();
  auto* follow = cam->AddComponent<CameraFollow>();
  Frames(1);  // the ball is looked up at the end of the first frame
  EXPECT_TRUE(follow->started);
  Frames(1);
  EXPECT_EQ(cam->transform()->position(), Vec3(3, 8, 86));
  ball->transform()->setPosition({-4, 3, 120});
  Frames(1);
  EXPECT_EQ(cam->transform()->position(), Vec3(3, 8, 106));
  EXPECT_EQ(cam->transform()->rotation(), rotation);

  // Finished: the camera drifts forward at 14 units a second, whatever the ball does.
  follow->isFinished = true;
  for (int i = 0; i < 50; ++i) {
    ball->transform()->setPosition({0, 0, 120.f - i});
    Frames(1);
  }
  EXPECT_NEAR(cam->transform()->position().z, 106 + 14, 1e-3f);
}

TEST_F(CameraScene, NoPlayerLeavesEveryCameraWhereItIs) {
  DestroyImmediate(ball);
  cam->transform()->setPosition({1, 2, 3});
  auto* follow = cam->AddComponent<CameraFollow>();
  auto* other = GameObject::Create("Chase");
  other->transform()->setPosition({4, 5, 6});
  other->AddComponent<camera>();
  auto* idle = GameObject::Create("Idle");
  idle->AddComponent<segueponto>();  // no target set
  LogCapture log;
  Frames(10);
  EXPECT_FALSE(follow->started);
  EXPECT_EQ(cam->transform()->position(), Vec3(1, 2, 3));
  EXPECT_EQ(other->transform()->position(), Vec3(4, 5, 6));
  EXPECT_EQ(idle->transform()->position(), Vec3(0.f));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(CameraScene, SmoothFollowTurnsTheShortWayAndEasesHeight) {
  // Both followers, the tagged lookup and the scene target, behave alike.
  for (bool tagged : {true, false}) {
    SCOPED_TRACE(tagged ? "camera" : "segueponto");
    ball->transform()->setPosition({0, 2, 0});
    ball->transform()->setEulerAngles({0, 350, 0});
    cam->transform()->setPosition({0, 2, 0});
    cam->transform()->setEulerAngles({0, 350, 0});
    Component* follower;
    if (tagged) {
      follower = cam->AddComponent<camera>();
    } else {
      auto* s = cam->AddComponent<segueponto>();
      s->distance = 10;
      s->heightDamping = 2;
      s->target = ball->transform();
      follower = s;
    }
    ball->transform()->setEulerAngles({0, 10, 0});
    Frames(1, 0.1);  // damping 3 x 0.1 s: 30 % of the 20 degrees
    float heading = cam->transform()->eulerAngles().y;
    EXPECT_NEAR(DeltaAngle(350.f, heading), 6.f, 1e-2f);
    // Height damping 2 x 0.1 s: 20 % of the 5 units up to the wanted height.
    EXPECT_NEAR(cam->transform()->position().y, 2 + 1.f, 1e-3f);
    // 10 behind the ball along the new heading, looking at it.
    const Vec3 p = cam->transform()->position();
    EXPECT_NEAR(glm::length(Vec2(p.x, p.z)), 10.f, 1e-3f);
    const Vec3 toBall = glm::normalize(ball->transform()->position() - p);
    EXPECT_NEAR(glm::dot(cam->transform()->forward(), toBall), 1.f, 1e-4f);
    // It never swings the long way round.
    for (int i = 0; i < 40; ++i) {
      Frames(1, 0.1);
      const float h = cam->transform()->eulerAngles().y;
      EXPECT_GE(DeltaAngle(heading, h), -1e-3f);
      EXPECT_LE(DeltaAngle(h, 10.f), 20.f);
      heading = h;
    }
    EXPECT_NEAR(DeltaAngle(heading, 10.f), 0.f, 0.05f);
    DestroyImmediate(follower);
  }
}

// The level camera stands behind a pivot ahead of the ball at once (no sweep on the first
// frame), eases its height after a climbing ball and swings round to a new heading.
TEST_F(CameraScene, LevelCameraStandsBehindClimbsAfterTheBallAndTurnsToAHeading) {
  ball->transform()->setPosition({0, 0.5f, 0});
  auto* follow = cam->AddComponent<LevelCamera>();
  Frames(1);
  const Vec3 first = cam->transform()->position();
  EXPECT_NEAR(first.z, follow->lookAhead - follow->distance, 1e-3f);
  EXPECT_NEAR(first.y, 0.5f + follow->height, 1e-3f);
  EXPECT_NEAR(first.x, 0.f, 1e-3f);

  ball->transform()->setPosition({0, 6.5f, 0});  // a lift carried it up
  Frames(1);
  const float oneStep = cam->transform()->position().y;
  EXPECT_GT(oneStep, first.y);
  EXPECT_LT(oneStep, 6.5f + follow->height - 1.f);  // eased, not snapped
  Frames(150);
  EXPECT_NEAR(cam->transform()->position().y, 6.5f + follow->height, 0.01f);

  follow->SetHeading(90);  // the course turns towards +x
  Frames(300);
  const Vec3 turned = cam->transform()->position();
  EXPECT_NEAR(turned.x, follow->lookAhead - follow->distance, 0.05f);
  EXPECT_NEAR(turned.z, 0.f, 0.05f);
  // It looks at the pivot ahead of the ball.
  const Vec3 ahead = cam->transform()->forward();
  EXPECT_GT(ahead.x, 0.8f);
}
