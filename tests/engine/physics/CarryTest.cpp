// Platforms with bodies of their own: volumes riding on them and balls carried by them.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// A kinematic platform root with a deck and a trigger "Carrier" on a child above it,
// the shape of the level's moving platforms.
struct Platform {
  GameObject* root;
  ContactLog* carrier;
};
Platform MakePlatform(Runtime&, bool kinematicBody) {
  GameObject* root = GameObject::Create("Platform");
  if (kinematicBody) root->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* deck = MakeBox("Deck", {0, -0.25f, 0}, {4, 0.5f, 4});
  deck->transform()->SetParent(root->transform(), true);
  GameObject* carrier = MakeBox("Carrier", {0, 1, 0}, {4, 2, 4}, true);
  carrier->transform()->SetParent(root->transform(), true);
  return {root, carrier->AddComponent<ContactLog>()};
}

TEST(KinematicPlatforms, HoldABallAnywhereOnThem) {
  // Off its centre a ball used to tip the platform inside the solver and sink through.
  for (bool onChild : {false, true})
    for (float x : {0.f, 1.f, 1.8f}) {
      SCOPED_TRACE(std::string(onChild ? "collider on a child, x " : "collider on the body, x ") + std::to_string(x));
      Runtime rt;
      if (onChild) {
        MakePlatform(rt, true);
      } else {
        MakeBox("Platform", {0, -0.25f, 0}, {4, 0.5f, 4})->AddComponent<Rigidbody>()->isKinematic = true;
      }
      Rigidbody* ball = MakeBall("Ball", {x, 0.5f, 0});
      Steps(rt, 50);
      EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.01f);
      EXPECT_NEAR(ball->transform()->position().x, x, 0.01f);
    }
}

TEST(CarriedVolumes, AVolumeOnAPlatformSeesTheBallLeave) {
  enum class Leave { Teleported, LiftedWhileRiding, PlatformMovesAway, TeleportedWhileRiding, CarriedFromTheCallback };
  for (bool kinematicBody : {false, true})
    for (Leave how : {Leave::Teleported, Leave::LiftedWhileRiding, Leave::PlatformMovesAway, Leave::TeleportedWhileRiding,
                      Leave::CarriedFromTheCallback}) {
      SCOPED_TRACE(std::string(kinematicBody ? "kinematic platform, " : "static platform, ") + std::to_string(static_cast<int>(how)));
      Runtime rt;
      Platform p = MakePlatform(rt, kinematicBody);
      Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
      if (how == Leave::CarriedFromTheCallback) {
        // The level's carrier: parent on entry, let go on exit, from the callbacks.
        p.carrier->onTriggerEnter = [&](Collider* other) { other->transform()->SetParent(p.carrier->transform(), true); };
        p.carrier->onTriggerExit = [&](Collider* other) { other->transform()->SetParent(nullptr, true); };
      }
      Steps(rt, 5);
      ASSERT_EQ(p.carrier->triggerEnters, 1);
      switch (how) {
        case Leave::Teleported:
          ball->transform()->setPosition({20, 0.5f, 0});
          ball->useGravity = false;
          break;
        case Leave::LiftedWhileRiding:
          // Carried as the level's carrier does, then lifted out and let go.
          ball->transform()->SetParent(p.carrier->transform(), true);
          Steps(rt, 5);
          ball->transform()->SetParent(nullptr, true);
          ball->transform()->setPosition({0, 10, 0});
          ball->useGravity = false;
          break;
        case Leave::TeleportedWhileRiding:
          ball->transform()->SetParent(p.carrier->transform(), true);
          Steps(rt, 5);
          ball->useGravity = false;
          ball->transform()->setPosition({0, 10, 0});
          break;
        case Leave::CarriedFromTheCallback:
          ASSERT_EQ(ball->transform()->parent(), p.carrier->transform());
          for (int i = 0; i < 20; ++i) {
            p.root->transform()->Translate({0.02f, 0, 0}, Space::World);
            rt.Frame(kStep);
          }
          ball->useGravity = false;
          ball->transform()->setPosition({0, 10, 0});
          break;
        case Leave::PlatformMovesAway:
          ball->useGravity = false;
          p.root->transform()->setPosition({0, -10, 0});
          break;
      }
      Steps(rt, 3);
      EXPECT_EQ(p.carrier->triggerExits, 1);
      EXPECT_EQ(p.carrier->others.back(), "-Ball");
    }
}

TEST(CarriedBodies, ABallRidingAPlatformKeepsItsPlaceOnIt) {
  // Moved by its transform each frame, as a tween or a spinner does: 1 m/s along x, or
  // 45 degrees a second about its centre with the ball 1.5 m out.
  enum class Motion { Slide, Turn };
  for (bool kinematicBody : {false, true})
    for (Motion motion : {Motion::Slide, Motion::Turn}) {
      SCOPED_TRACE(std::string(kinematicBody ? "kinematic platform, " : "static platform, ") + (motion == Motion::Slide ? "slide" : "turn"));
      Runtime rt;
      Platform p = MakePlatform(rt, kinematicBody);
      Rigidbody* ball = MakeBall("Ball", {1.5f, 0.5f, 0});
      Steps(rt, 10);
      ball->transform()->SetParent(p.carrier->transform(), true);
      const Vec3 local = ball->transform()->localPosition();
      for (int i = 0; i < 100; ++i) {
        if (motion == Motion::Slide)
          p.root->transform()->Translate({0.02f, 0, 0}, Space::World);
        else
          p.root->transform()->Rotate({0, 0.9f, 0}, Space::World);
        rt.Frame(kStep);
      }
      const Vec3 drift = ball->transform()->localPosition() - local;
      EXPECT_LT(glm::length(Vec2(drift.x, drift.z)), 0.02f) << drift.x << ", " << drift.z;
      EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
      // Let go on a platform at rest: it stays put.
      ball->transform()->SetParent(nullptr, true);
      const Vec3 released = ball->transform()->position();
      Steps(rt, 10);
      EXPECT_LT(glm::length(ball->transform()->position() - released), 0.05f);
    }
}

TEST(CarriedBodies, AKinematicPlatformStillPushesBallsItDoesNotCarry) {
  Runtime rt;
  MakeFloor();
  GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->isKinematic = true;
  Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
  Steps(rt, 5);
  for (int i = 0; i < 60; ++i) {
    pusher->transform()->Translate({0.04f, 0, 0}, Space::World);
    rt.Frame(kStep);
  }
  EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

}  // namespace
