/*
 * Checks that scene objects and the physics world stay in step both ways: edits to transforms,
 * parents, components and active state reach the world, and simulated motion comes back to the
 * transforms. A test builds a scene under its own Runtime, edits it through engine objects and
 * reads the outcome from a raycast, a transform or attachedRigidbody. Several read straight after
 * the edit with no frame between, so the change can't wait for the next step. The last tests cover
 * fast bodies and floor tiles that the world merges into one Bullet object.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

TEST(SceneSync, TeleportedTransformMovesTheBodyBeforeTheNextQuery) {
  Runtime rt;
  Rigidbody* ball = MakeBall("Ball", {0, 10, 0});
  ball->useGravity = false;
  Steps(rt, 2);
  ball->transform()->setPosition({4, 1, 0});
  RaycastHit hit;
  // No step has run since the move, so a body left at its old place would make this ray miss. The
  // hit is the ball's top, 1 + 0.5.
  ASSERT_TRUE(Physics::Raycast({4, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, ball);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-3f);
}

TEST(SceneSync, BodyParentedToAMovingPlatformIsCarried) {
  // Static platform moved by its transform (as a tween does), and a kinematic one.
  for (bool kinematicPlatform : {false, true}) {
    Runtime rt;
    // Centre -0.25 and height 0.5 put the top face at y = 0, so a ball of radius 0.5 rests with
    // its centre at 0.5.
    GameObject* platform = MakeBox("Platform", {0, -0.25f, 0}, {4, 0.5f, 4});
    if (kinematicPlatform) platform->AddComponent<Rigidbody>()->isKinematic = true;
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    Steps(rt, 10);
    ball->transform()->SetParent(platform->transform(), true);
    const Vec3 start = ball->transform()->position();
    for (int i = 0; i < 50; ++i) {
      platform->transform()->Translate({0.02f, 0, 0}, Space::World);  // 1 m/s
      rt.Frame(kStep);
    }
    const Vec3 end = ball->transform()->position();
    EXPECT_NEAR(end.x - start.x, 1.f, 0.02f) << kinematicPlatform;
    EXPECT_NEAR(end.y, 0.5f, 0.03f);
    // Let go, it stays where it was carried to.
    ball->transform()->SetParent(nullptr, true);
    Steps(rt, 5);
    EXPECT_NEAR(ball->transform()->position().x, end.x, 0.2f);
  }
}

TEST(SceneSync, KinematicBodyDrivenByItsTransformPushesDynamicOnes) {
  Runtime rt;
  MakeFloor();
  GameObject* pusher = MakeBox("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* crate = MakeBox("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  Steps(rt, 5);
  for (int i = 0; i < 100; ++i) {
    pusher->transform()->Translate({0.04f, 0, 0}, Space::World);  // 2 m/s
    rt.Frame(kStep);
  }
  EXPECT_GT(crate->transform()->position().x, 1.5f);
  // Touching unit boxes have centres 1 apart, so less than 0.9 would mean the pusher sank into the
  // crate. It travels 100 × 0.04 = 4, from -2 to 2.
  EXPECT_GT(crate->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

TEST(SceneSync, MovePositionCarriesAKinematicBodyAndPushes) {
  Runtime rt;
  GameObject* pusher = MakeBox("Pusher", {-2, 0, 0}, {1, 1, 1});
  auto* rb = pusher->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Rigidbody* ball = MakeBall("Ball", {0, 0, 0});
  ball->useGravity = false;
  Steps(rt, 2);
  for (int i = 0; i < 50; ++i) {
    rb->MovePosition(pusher->transform()->position() + Vec3(0.05f, 0, 0));
    rt.Frame(kStep);
  }
  // Each target is built from the current transform, so a move that fell short would add up: 50 ×
  // 0.05 takes the pusher from -2 to 0.5.
  EXPECT_NEAR(pusher->transform()->position().x, 0.5f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, 0.9f);
  EXPECT_GT(ball->velocity().x, 1.f);  // pushed with the mover's speed, not shoved apart
}

TEST(SceneSync, DisabledObjectsLeaveTheWorldAndReturnWhereTheyWere) {
  Runtime rt;
  MakeFloor();
  Rigidbody* ball = MakeBall("Ball", {2, 0.5f, 0});
  Steps(rt, 5);
  const Vec3 rest = ball->transform()->position();
  ball->gameObject()->SetActive(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
  // Time passes while the ball is inactive; it must neither fall nor drift, or it would not return
  // to its resting place.
  Steps(rt, 20);
  ball->gameObject()->SetActive(true);
  Steps(rt, 1);
  EXPECT_NEAR(glm::length(ball->transform()->position() - rest), 0.f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.rigidbody, ball);
}

TEST(SceneSync, ReparentingAColliderMovesItBetweenBodies) {
  Runtime rt;
  GameObject* a = GameObject::Create("A");
  auto* rbA = a->AddComponent<Rigidbody>();
  rbA->useGravity = false;
  GameObject* part = MakeBox("Part", {0, 0, 0}, {1, 1, 1});
  auto* box = part->GetComponent<BoxCollider>();
  Steps(rt, 1);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  part->transform()->SetParent(a->transform(), true);
  // The owner changes with the parent, with no step between. Destroying the body below leaves the
  // parent link in place, yet the collider must stop reporting it.
  EXPECT_EQ(box->attachedRigidbody(), rbA);
  DestroyImmediate(rbA);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST(Robustness, FastBallNeverPassesAThinWall) {
  struct Case {
    float radius, speed;
  };
  // At 80 units a second the ball moves 1.6 per step, more than its diameter plus the wall's
  // thickness (0.5 + 0.2), so testing end positions alone could miss the wall.
  for (const Case c : {Case{0.5f, 15}, Case{0.5f, 60}, Case{0.25f, 80}}) {
    Runtime rt;
    MakeBox("Wall", {5, 0, 0}, {0.2f, 10, 10});
    Rigidbody* ball = MakeBall("Ball", {0, 0, 0}, c.radius);
    ball->useGravity = false;
    ball->setVelocity({c.speed, 0, 0});
    float furthest = 0;
    for (int i = 0; i < 50; ++i) {
      rt.Frame(kStep);
      furthest = std::max(furthest, ball->transform()->position().x);
    }
    EXPECT_LT(furthest, 4.9f - c.radius + 0.1f) << c.radius << " at " << c.speed;
  }
}

TEST(Robustness, RollingOverAdjoiningFloorPiecesDoesNotBump) {
  // A row and a grid of separate 1 × 1 tiles.
  struct Case {
    int columns, rows;
    Vec3 direction;
  };
  for (const Case c : {Case{40, 1, {1, 0, 0}}, Case{20, 20, glm::normalize(Vec3(1, 0, 1))}}) {
    Runtime rt;
    for (int x = 0; x < c.columns; ++x)
      for (int z = 0; z < c.rows; ++z) MakeBox("Tile", {x + 0.5f, -0.25f, z + 0.5f}, {1, 0.5f, 1});
    Rigidbody* ball = MakeBall("Ball", {1, 0.5f, c.rows == 1 ? 0.5f : 1.f});
    // Rolling at 6 with radius 0.5 needs a spin of 12, which the default cap of 7 would cut,
    // making the ball slip.
    ball->maxAngularVelocity = 25;
    Steps(rt, 5);
    ball->setVelocity(c.direction * 6.f);
    // Up × direction gives the rolling axis: for +X it is -Z, so the ball starts without sliding
    // and friction has little to correct.
    ball->setAngularVelocity(glm::cross(Vec3(0, 1, 0), c.direction) * 12.f);
    float worst = 0;
    for (int i = 0; i < 100; ++i) {
      rt.Frame(kStep);
      const Vec3 p = ball->transform()->position();
      // Stops before the outer edge, where dropping off the floor would count as a bump.
      if (p.x > c.columns - 1.5f || (c.rows > 1 && p.z > c.rows - 1.5f)) break;
      worst = std::max(worst, std::abs(ball->velocity().y));
    }
    EXPECT_LT(worst, 0.02f) << c.columns << "x" << c.rows;
    EXPECT_GT(ball->transform()->position().x, 8.f);  // crossed many seams
    // The tiles became a single slab.
    EXPECT_EQ(PhysicsWorld::Current().bulletObjectCount(), 2);
  }
}

TEST(Robustness, MovingOneFloorPieceSplitsItFromTheSlab) {
  Runtime rt;
  GameObject* tiles[3];
  for (int x = 0; x < 3; ++x) tiles[x] = MakeBox("Tile" + std::to_string(x), {x + 0.5f, -0.25f, 0.5f}, {1, 0.5f, 1});
  Steps(rt, 1);
  EXPECT_EQ(PhysicsWorld::Current().bulletObjectCount(), 1);
  tiles[2]->transform()->setPosition({2.5f, -2.f, 0.5f});
  RaycastHit hit;
  // The moved tile's top is at -2 + 0.25 = -1.75. A slab still covering its old place would answer
  // at 0.
  ASSERT_TRUE(Physics::Raycast({2.5f, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), tiles[2]);
  EXPECT_NEAR(hit.point.y, -1.75f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({1.5f, 5, 0.5f}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject(), tiles[1]);  // pieces of the slab still answer for themselves
  EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
}

}  // namespace
