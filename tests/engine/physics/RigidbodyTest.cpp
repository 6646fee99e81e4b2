/*
 * Compares simulated motion with values worked out by hand, for pushes, rolling, speed caps,
 * kinematic switches, jumps, drag, interpolation, bad input and sleep. A test first opens a
 * Runtime, which provides the physics world, then creates bodies, pushes them, advances time with
 * Frame or Steps and reads the body or its transform back. Loops over cases open a fresh Runtime
 * per case, so no speed or contact carries over. The expected numbers rest on a fixed step of 0.02
 * s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// A floating sphere of radius 0.5 and mass 2 (inertia 0.4·m·r² = 0.2), free of
// gravity and drag.
Rigidbody* FreeBall() {
  Rigidbody* rb = MakeBall("Ball", {0, 10, 0}, 0.5f, 2.f);
  rb->useGravity = false;
  rb->angularDrag = 0;
  // The largest spin expected below is 1 / 0.2 = 5; the cap goes far above the default of 7 so
  // that clamping can't enter the results.
  rb->maxAngularVelocity = 1000;
  return rb;
}

struct ModeCase {
  ForceMode mode;
  float expected;  // velocity after one 0.02 s step from a push of 10 (or a torque of 1)
};

TEST(RigidbodyForces, LinearModesMatchHandComputedVelocities) {
  // F/m·dt, a·dt, J/m, Δv for mass 2.
  const ModeCase cases[] = {{ForceMode::Force, 10.f / 2 * 0.02f},
                            {ForceMode::Acceleration, 10.f * 0.02f},
                            {ForceMode::Impulse, 10.f / 2},
                            {ForceMode::VelocityChange, 10.f}};
  for (const auto& c : cases) {
    Runtime rt;
    Rigidbody* rb = FreeBall();
    rt.Frame(kStep);  // settle into the world
    rb->AddForce({10, 0, 0}, c.mode);
    rt.Frame(kStep);
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_NEAR(rb->velocity().y, 0.f, 1e-6f);
    // Continuous modes act for one step only.
    rt.Frame(kStep);
    // A force kept after its step would raise Force mode from 0.1 to 0.2 here.
    EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST(RigidbodyForces, AngularModesMatchHandComputedVelocities) {
  // τ/I·dt, α·dt, L/I, Δω with I = 0.2.
  const ModeCase cases[] = {{ForceMode::Force, 1.f / 0.2f * 0.02f},
                            {ForceMode::Acceleration, 1.f * 0.02f},
                            {ForceMode::Impulse, 1.f / 0.2f},
                            {ForceMode::VelocityChange, 1.f}};
  for (const auto& c : cases) {
    Runtime rt;
    Rigidbody* rb = FreeBall();
    rt.Frame(kStep);
    // Confirms the inertia behind the expected values first, so a wrong tensor shows up here and
    // not just as a wrong spin.
    EXPECT_NEAR(rb->inertiaTensor().x, 0.2f, 1e-5f);
    rb->AddTorque({0, 1, 0}, c.mode);
    rt.Frame(kStep);
    EXPECT_NEAR(rb->angularVelocity().y, c.expected, 1e-4f) << static_cast<int>(c.mode);
  }
}

TEST(RigidbodyForces, ImpulseAndVelocityChangeShowAtOnceAndIgnoreMassDifferently) {
  Runtime rt;
  Rigidbody* rb = FreeBall();
  rb->AddForce({0, 0, 4}, ForceMode::Impulse);
  // No frame runs before the reads, so the push must change the velocity inside the call: 4 / 2 =
  // 2, then 2 + 4 = 6 with mass left out.
  EXPECT_NEAR(rb->velocity().z, 2.f, 1e-6f);
  rb->AddForce({0, 0, 4}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 6.f, 1e-6f);
}

TEST(RigidbodyForces, RelativeForceAndTorqueUseTheBodyAxes) {
  Runtime rt;
  Rigidbody* rb = FreeBall();
  rb->transform()->setEulerAngles({0, 90, 0});  // local +Z is world +X
  rt.Frame(kStep);
  rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 3.f, 1e-5f);
  EXPECT_NEAR(rb->velocity().z, 0.f, 1e-5f);
  rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().x, 2.f, 1e-5f);
}

TEST(RigidbodyForces, KinematicBodiesIgnoreForces) {
  Runtime rt;
  Rigidbody* rb = FreeBall();
  rb->setIsKinematic(true);
  rb->AddForce({0, 0, 4}, ForceMode::VelocityChange);
  rb->AddTorque({0, 0, 4}, ForceMode::Impulse);
  Steps(rt, 5);
  EXPECT_EQ(rb->velocity(), Vec3(0.f));
  EXPECT_EQ(rb->transform()->position(), Vec3(0, 10, 0));
}

// Torque about +X rolls a ball on the floor towards +Z; torque about -Z towards +X
// (the ball controller turns input (x, z) into torque (z, 0, -x)).
TEST(RigidbodyRolling, TorqueRollsTheBallInTheDocumentedDirection) {
  struct Case {
    Vec3 torque;
    Vec3 direction;
  };
  const Case cases[] = {{{1, 0, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, -1}}, {{0, 0, -1}, {1, 0, 0}}, {{0, 0, 1}, {-1, 0, 0}}};
  for (const auto& c : cases) {
    Runtime rt;
    MakeFloor();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    Steps(rt, 5);
    for (int i = 0; i < 50; ++i) {
      ball->AddTorque(c.torque * 7.f);
      rt.Frame(kStep);
    }
    const Vec3 moved = ball->transform()->position() - Vec3(0, 0.5f, 0);
    EXPECT_GT(glm::dot(moved, c.direction), 0.5f) << c.torque.x << "," << c.torque.z;
    // Removes the part of the movement along the expected direction and bounds the rest: a move of
    // (0.01, 0, 2) towards +Z leaves 0.01 of drift.
    EXPECT_LT(glm::length(moved - c.direction * glm::dot(moved, c.direction)), 0.05f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  }
}

TEST(RigidbodyLimits, AngularSpeedStopsAtTheMaximum) {
  struct Case {
    float limit;
  };
  for (const Case c : {Case{7.f}, Case{25.f}}) {
    Runtime rt;
    MakeFloor();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    if (c.limit != 7.f) ball->maxAngularVelocity = c.limit;
    EXPECT_EQ(Rigidbody().maxAngularVelocity, 7.f);
    float fastest = 0;
    for (int i = 0; i < 200; ++i) {
      ball->AddTorque({50, 0, 0});
      rt.Frame(kStep);
      fastest = std::max(fastest, glm::length(ball->angularVelocity()));
    }
    EXPECT_LE(fastest, c.limit + 1e-3f);
    // Without a lower bound a ball that hardly spun would pass; with the default cap the peak must
    // reach at least 6.9.
    EXPECT_GT(fastest, c.limit - 0.1f);
  }
}

TEST(RigidbodyKinematic, SwitchFreezesThenFallsAgainFromRest) {
  Runtime rt;
  Rigidbody* ball = MakeBall("Ball", {0, 10, 0});
  Steps(rt, 10);
  // Ten steps of gravity give about -1.96, so the ball is really falling when frozen; otherwise
  // the zero velocity checked later would prove nothing.
  ASSERT_LT(ball->velocity().y, -1.f);
  ball->setIsKinematic(true);
  const Vec3 frozen = ball->transform()->position();
  Steps(rt, 10);
  EXPECT_EQ(ball->transform()->position(), frozen);
  // Moved by its transform while kinematic, the body follows.
  ball->transform()->setPosition({3, 8, 0});
  Steps(rt, 1);
  RaycastHit hit;
  // The ray tests the collision shape, not just the transform: with the centre at 8 and a radius
  // of 0.5 the top is at 8.5.
  ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 8.5f, 1e-3f);
  ball->setIsKinematic(false);
  EXPECT_EQ(ball->velocity(), Vec3(0.f));  // does not keep the motion it had before
  rt.Frame(kStep);
  EXPECT_NEAR(ball->velocity().y, -9.81f * 0.02f, 1e-3f);
  EXPECT_LT(ball->transform()->position().y, 8.f);
}

TEST(RigidbodyKinematic, WritingTheFieldTakesEffectAtTheNextStep) {
  Runtime rt;
  Rigidbody* ball = MakeBall("Ball", {0, 10, 0});
  // Writes the field directly instead of calling setIsKinematic, so the world has to notice the
  // change when it steps.
  ball->isKinematic = true;
  Steps(rt, 10);
  EXPECT_EQ(ball->transform()->position(), Vec3(0, 10, 0));
  ball->isKinematic = false;
  Steps(rt, 10);
  EXPECT_LT(ball->transform()->position().y, 9.9f);
}

TEST(RigidbodyJump, ImpulseReachesTheBallisticHeight) {
  struct Case {
    float mass, impulse;
  };
  for (const Case c : {Case{1, 5}, Case{2, 5}, Case{1, 8}}) {
    Runtime rt;
    MakeFloor();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0}, 0.5f, c.mass);
    ball->drag = 0;
    Steps(rt, 20);
    const float rest = ball->transform()->position().y;
    Vec3 v = ball->velocity();
    // Clears vertical speed left from settling, so the take-off speed is exactly impulse / mass.
    ball->setVelocity({v.x, 0, v.z});
    ball->AddForce({0, c.impulse, 0}, ForceMode::Impulse);
    float top = rest;
    for (int i = 0; i < 150; ++i) {
      rt.Frame(kStep);
      top = std::max(top, ball->transform()->position().y);
    }
    // The fixed step integrates velocity first, then position: the apex is the sum of
    // the per-step rises (a little under v0²/2g).
    const float v0 = c.impulse / c.mass;
    float expected = 0;
    // For v0 = 5 the rises run over k = 1 to 25 and add up to about 1.22, against 1.27 from
    // v0²/2g. The loop ends once the speed is no longer positive, which is the apex.
    for (int k = 1; v0 - k * 9.81f * 0.02f > 0; ++k) expected += (v0 - k * 9.81f * 0.02f) * 0.02f;
    EXPECT_NEAR(top - rest, expected, expected * 0.01f) << c.mass << " " << c.impulse;
    EXPECT_NEAR(expected, v0 * v0 / (2 * 9.81f), v0 * 0.02f);
  }
}

TEST(RigidbodyDrag, LinearDragTakesItsShareEachStep) {
  Runtime rt;
  Rigidbody* rb = FreeBall();
  rb->drag = 5;  // keeps 1 - 5·0.02 = 90% per step
  rb->setVelocity({10, 0, 0});
  Steps(rt, 2);
  // The loss is a share of the current speed: 10 becomes 9, then 8.1, where a fixed loss of 1
  // would give 8.
  EXPECT_NEAR(rb->velocity().x, 10 * 0.9f * 0.9f, 1e-3f);
}

TEST(RigidbodyPose, InterpolatesBetweenTheLastTwoSteps) {
  Runtime rt;
  Rigidbody* rb = FreeBall();
  rb->setVelocity({1, 0, 0});
  Steps(rt, 2);
  const float x = rb->transform()->position().x;
  rt.Frame(0.03);  // one step, 0.01 s left over: halfway between the last two
  const float x2 = rb->transform()->position().x;
  EXPECT_NEAR(x2 - x, 0.02f, 1e-5f);
  // The transform holds the newest step (0.04, then 0.06) while the interpolated position blends
  // by the time left over: 0.01 / 0.02 = 0.5 gives 0.05.
  EXPECT_NEAR(rb->interpolatedPosition().x, (x + x2) / 2, 1e-4f);
}

TEST(RigidbodyRobustness, NonFiniteInputIsRefusedAndNeverReachesTheTransform) {
  Runtime rt;
  LogCapture log;
  Rigidbody* rb = FreeBall();
  const float nan = std::nanf("");
  rb->setVelocity({nan, 0, 0});
  rb->AddForce({0, INFINITY, 0}, ForceMode::Impulse);
  rb->AddTorque({nan, nan, nan});
  rb->MovePosition({nan, 1, 1});
  Steps(rt, 3);
  EXPECT_TRUE(IsFinite(rb->transform()->position()));
  EXPECT_TRUE(IsFinite(rb->transform()->rotation()));
  // MovePosition got one bad and two good components; had the good ones been applied, y would be 1
  // instead of 10.
  EXPECT_EQ(rb->transform()->position(), Vec3(0, 10, 0));
  EXPECT_GE(log.Count(LogLevel::Error), 4);
}

TEST(RigidbodySleep, SleepsAndWakesOnDemand) {
  Runtime rt;
  MakeFloor();
  Rigidbody* box = MakeBall("Ball", {0, 0.5f, 0});
  Steps(rt, 5);
  box->Sleep();
  EXPECT_TRUE(box->IsSleeping());
  // The push must wake the body by itself. At 1 unit a second five steps cover about 0.1, so 0.05
  // leaves room for friction.
  box->AddForce({0, 0, 1}, ForceMode::VelocityChange);
  EXPECT_FALSE(box->IsSleeping());
  Steps(rt, 5);
  EXPECT_GT(box->transform()->position().z, 0.05f);
}

TEST(RigidbodyWorld, EachRuntimeHasItsOwnWorld) {
  {
    // The inner scope ends this Runtime before the next one starts, so changed settings that
    // outlived it would show up below. The layer pair is set as (3, 4) and read as (4, 3) because
    // its order must not matter.
    Runtime rt;
    Physics::setGravity({0, -1, 0});
    Physics::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 3));
  }
  Runtime rt;
  EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
}

}  // namespace
