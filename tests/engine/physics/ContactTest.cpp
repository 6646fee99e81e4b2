/*
 * Checks that contact callbacks are counted and described correctly when bodies enter, stay,
 * leave, vanish or change the world from inside a callback. Cases build a small scene in a Runtime
 * of their own, put ContactLog components on the objects of interest, advance with Steps and
 * compare the counts. The trigger cases rest on one rule: an overlap gives one enter, and one exit
 * however it ends. The collision cases look at what both sides are told about the same contact,
 * and the last one repeats the count with hundreds of pairs at once.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// A trigger box 4 wide around the origin, logging what it sees.
ContactLog* MakeVolume() {
  // With no Rigidbody the volume is static. Its faces lie 2 from the centre, so a ball of radius
  // 0.5 meets one when its own centre is 2.5 out.
  GameObject* v = MakeBox("Volume", {0, 0, 0}, {4, 4, 4}, true);
  return v->AddComponent<ContactLog>();
}

// Without gravity the ball stays where it is put, and only the test's own changes can start or end
// an overlap.
Rigidbody* FloatingBall(const std::string& name, const Vec3& p) {
  Rigidbody* rb = MakeBall(name, p);
  rb->useGravity = false;
  return rb;
}

TEST(Triggers, TwoBodiesEnterOneLeavesCountsEachOnce) {
  Runtime rt;
  ContactLog* volume = MakeVolume();
  Rigidbody* a = FloatingBall("A", {0.5f, 0, 0});
  Rigidbody* b = FloatingBall("B", {-0.5f, 0, 1});
  auto* logA = a->gameObject()->AddComponent<ContactLog>();
  Steps(rt, 10);  // staying inside raises nothing more
  EXPECT_EQ(volume->triggerEnters, 2);
  EXPECT_EQ(volume->triggerExits, 0);
  EXPECT_EQ(logA->triggerEnters, 1);
  EXPECT_EQ(logA->others, std::vector<std::string>{"+Volume"});
  // The ball jumps out without ever crossing a face, and the exit must still be raised. B stays
  // inside, which is why the volume counts one exit and not two.
  a->transform()->setPosition({10, 0, 0});
  Steps(rt, 5);
  EXPECT_EQ(volume->triggerEnters, 2);
  EXPECT_EQ(volume->triggerExits, 1);
  EXPECT_EQ(volume->others.back(), "-A");
  EXPECT_EQ(logA->triggerExits, 1);
  (void)b;
}

TEST(Triggers, MovingInsideAVolumeNeverLeavesIt) {
  // Bodies sliding through a big volume (a lift field, a checkpoint gate) stay inside.
  for (float speed : {1.f, 4.5f, 12.f}) {
    Runtime rt;
    ContactLog* volume = MakeBox("Big", {0, 0, 0}, {200, 200, 200}, true)->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("Ball", {0, 0, 0}, 1.f);
    Steps(rt, 2);
    // On a mass of 1 the impulse equals the speed gained. Even 12 units per second cover only
    // about 7 in 30 steps, far from the faces at 100, so any exit would be a false one.
    ball->AddForce({speed, 0, 0}, ForceMode::Impulse);
    Steps(rt, 30);
    EXPECT_EQ(volume->triggerEnters, 1) << speed;
    EXPECT_EQ(volume->triggerExits, 0) << speed;
  }
}

// The ball's nearest point is at 2.55 - 0.5 = 2.05 and the face at 2, a gap that only an exact
// shape test can see.
TEST(Triggers, CoarseOverlapAloneIsNoEntry) {
  Runtime rt;
  ContactLog* volume = MakeVolume();
  // 0.05 beyond the face: the bounding boxes (with margins) overlap, the shapes do not.
  FloatingBall("Near", {2.55f, 0, 0});
  Steps(rt, 5);
  EXPECT_EQ(volume->triggerEnters, 0);
}

// The ball never moves here: the overlap ends because one side stops taking part, and that has to
// raise the exit just as moving away does.
TEST(Triggers, LeavingTheWorldInsideAVolumeCountsAsExit) {
  enum class How { Deactivate, Destroy, DisableCollider, DestroyImmediate };
  for (How how : {How::Deactivate, How::Destroy, How::DisableCollider, How::DestroyImmediate}) {
    Runtime rt;
    ContactLog* volume = MakeVolume();
    Rigidbody* a = FloatingBall("A", {0, 0, 0});
    Steps(rt, 2);
    ASSERT_EQ(volume->triggerEnters, 1);
    switch (how) {
      case How::Deactivate: a->gameObject()->SetActive(false); break;
      case How::Destroy: Destroy(a->gameObject()); break;
      case How::DisableCollider: a->GetComponent<SphereCollider>()->setEnabled(false); break;
      case How::DestroyImmediate: DestroyImmediate(a->gameObject()); break;
    }
    Steps(rt, 2);
    EXPECT_EQ(volume->triggerExits, 1) << static_cast<int>(how);
    EXPECT_EQ(volume->triggerEnters, 1) << static_cast<int>(how);
    if (how == How::Deactivate) {
      // Back where it was, and inside again.
      a->gameObject()->SetActive(true);
      // Coming back is a new overlap and counts as a second enter.
      Steps(rt, 2);
      EXPECT_EQ(volume->triggerEnters, 2);
      EXPECT_EQ(a->transform()->position(), Vec3(0.f));
    }
  }
}

TEST(Triggers, KinematicBodiesAndStaticVolumesStillMeet) {
  Runtime rt;
  ContactLog* volume = MakeVolume();
  Rigidbody* a = FloatingBall("A", {0, 0, 0});
  a->setIsKinematic(true);
  Steps(rt, 2);
  EXPECT_EQ(volume->triggerEnters, 1);
  // And a static collider meets a static volume never.
  MakeBox("Wall", {1, 0, 0}, {0.5f, 0.5f, 0.5f});
  // The wall spans x 0.75 to 1.25, well inside the volume, so the unchanged count is not a matter
  // of distance.
  Steps(rt, 2);
  EXPECT_EQ(volume->triggerEnters, 1);
}

// Both balls start at the same height over a flat face and so reach it in the same step. At a
// gravity of 9.8 they touch after falling 0.5, about 16 steps in, and would need some 53 steps to
// drop out below. The 40 steps run here therefore end with a ball still inside unless the callback
// took it away.
TEST(Triggers, CallbacksMayChangeTheWorld) {
  enum class Act { Destroy, DestroyImmediate, Deactivate, Kinematic, Reparent, DisableVolume };
  for (Act act : {Act::Destroy, Act::DestroyImmediate, Act::Deactivate, Act::Kinematic, Act::Reparent, Act::DisableVolume}) {
    Runtime rt;
    ContactLog* volume = MakeVolume();
    GameObject* holder = GameObject::Create("Holder");
    Rigidbody* a = MakeBall("A", {0, 3, 0});  // falls in
    Rigidbody* b = MakeBall("B", {1, 3, 1});
    // The action hits the world while a batch of events is being handed out; with DisableVolume
    // the first callback switches off the very volume whose second enter is still due.
    volume->onTriggerEnter = [&, act](Collider* other) {
      GameObject* go = other->gameObject();
      switch (act) {
        case Act::Destroy: Destroy(go); break;
        case Act::DestroyImmediate: DestroyImmediate(go); break;
        case Act::Deactivate: go->SetActive(false); break;
        case Act::Kinematic: other->attachedRigidbody()->setIsKinematic(true); break;
        case Act::Reparent: go->transform()->SetParent(holder->transform()); break;
        case Act::DisableVolume: volume->GetComponent<BoxCollider>()->setEnabled(false); break;
      }
    };
    Steps(rt, 40);
    // Both balls arrive in one step: events collected before a callback's change are
    // still delivered, and every enter gets its exit.
    const int expectedEnters = 2;
    EXPECT_EQ(volume->triggerEnters, expectedEnters) << static_cast<int>(act);
    // Kinematic and Reparent leave the balls inside, so no exit is due; the other four actions end
    // both overlaps.
    const bool leave = act == Act::Destroy || act == Act::DestroyImmediate || act == Act::Deactivate || act == Act::DisableVolume;
    EXPECT_EQ(volume->triggerExits, leave ? expectedEnters : 0) << static_cast<int>(act);
    if (act == Act::Kinematic) {
      // The centre is near 2.5 at first touch. A ball still falling would be around 0 by now.
      EXPECT_GT(a->transform()->position().y, 1.5f);  // frozen at the edge
      EXPECT_TRUE(b->isKinematic);
    }
  }
}

// Both sides see one contact from their own point of view, so the normal and the relative velocity
// change sign between the two logs.
TEST(Collisions, LandingReportsContactsNormalAndRelativeVelocityToBoth) {
  Runtime rt;
  GameObject* floor = MakeFloor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  Rigidbody* ball = MakeBall("Ball", {0, 2, 0});
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
  Steps(rt, 60);
  ASSERT_EQ(ballLog->collisionEnters, 1);
  ASSERT_EQ(floorLog->collisionEnters, 1);
  const Collision& c = ballLog->lastEnter;
  EXPECT_EQ(c.gameObject, floor);
  // The floor has a collider but no body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_FALSE(c.contacts.empty());
  EXPECT_NEAR(c.contacts[0].normal.y, 1.f, 1e-3f);  // pushes the ball up
  EXPECT_NEAR(c.contacts[0].point.y, 0.f, 0.05f);
  // The centre falls from 2 to 0.5, and the square root of 2 × 9.8 × 1.5 is about 5.4, which
  // leaves the limit of 4 some room.
  EXPECT_GT(c.relativeVelocity.y, 4.f);  // ~sqrt(2·g·1.5)
  const Collision& f = floorLog->lastEnter;
  EXPECT_EQ(f.rigidbody, ball);
  EXPECT_NEAR(f.contacts[0].normal.y, -1.f, 1e-3f);
  EXPECT_LT(f.relativeVelocity.y, -4.f);
  // Jumping off ends the contact for both.
  ball->AddForce({0, 6, 0}, ForceMode::VelocityChange);
  // Ten steps are 0.2 s, while a jump at 6 units per second lasts over a second, so the ball is
  // still in the air and cannot have landed again.
  Steps(rt, 10);
  EXPECT_EQ(ballLog->collisionExits, 1);
  EXPECT_EQ(floorLog->collisionExits, 1);
}

TEST(Collisions, ChildColliderReportsToItsBodyObjectToo) {
  Runtime rt;
  MakeFloor();
  GameObject* body = GameObject::Create("Body");
  body->transform()->setPosition({0, 2, 0});
  auto* rb = body->AddComponent<Rigidbody>();
  auto* bodyLog = body->AddComponent<ContactLog>();
  // The only collider sits on this child, which has no Rigidbody, so its contacts belong to the
  // body on the parent, and the log there must hear of them.
  GameObject* foot = MakeBox("Foot", {0, 1.5f, 0}, {1, 0.2f, 1});
  foot->transform()->SetParent(body->transform());
  Steps(rt, 60);
  EXPECT_EQ(bodyLog->collisionEnters, 1);
  EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  EXPECT_NEAR(foot->transform()->position().y, 0.1f, 0.03f);  // resting on its foot
}

}  // namespace

namespace {

// More touching pairs than Bullet's contact pools are sized for: every one still rests
// on the floor and reports its contact (past the pools the contacts come from the heap).
TEST(Contacts, MoreTouchingPairsThanThePoolsHoldAllWork) {
  Runtime rt;
  // The grid below starts at -55, beyond the edge of the default floor, which ends at 50.
  MakeFloor(60.f);
  std::vector<Rigidbody*> balls;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 600; ++i) {
    // 28 balls to a row, 4 apart, with rows 5 apart: x runs from -55 to 53 and z from -55 to 50.
    // Balls of diameter 1 never touch each other there, so each has exactly one contact to report,
    // with the floor. They start 0.1 above it.
    balls.push_back(MakeBall("B" + std::to_string(i), {-55.f + 4.f * static_cast<float>(i % 28), 0.6f, -55.f + 5.f * static_cast<float>(i / 28)}));
    logs.push_back(balls.back()->gameObject()->AddComponent<ContactLog>());
  }
  Steps(rt, 40);
  int resting = 0, touched = 0;
  for (size_t i = 0; i < balls.size(); ++i) {
    // Adds 1 for each ball that passes, so a failure shows how many are wrong.
    resting += std::abs(balls[i]->transform()->position().y - 0.5f) < 0.02f;
    touched += logs[i]->collisionEnters == 1;
  }
  EXPECT_EQ(resting, 600);
  EXPECT_EQ(touched, 600);
}

}  // namespace
