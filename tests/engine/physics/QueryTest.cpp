/*
 * Checks ray queries, layer filtering, material rules and the reading of settings from JSON. The
 * ray cases mostly share Lane, three boxes in a row, so the name of the object hit tells which
 * filter was applied. They ask right after building the scene, with no frame in between, while the
 * layer and bounce cases let the world run and judge by where the balls end up.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace phystest;

namespace {

// Three boxes along +Z at 5, 10 and 15 on layers 0, 8 and 9; the middle one a trigger.
struct Lane {
  GameObject* near_;
  GameObject* middle;
  GameObject* far_;
  // The boxes are 1 deep, so a ray from the origin meets their faces at 4.5, 9.5 and 14.5. The
  // Runtime must exist before a Lane is made.
  Lane() {
    near_ = MakeBox("Near", {0, 0, 5}, {1, 1, 1});
    middle = MakeBox("Middle", {0, 0, 10}, {1, 1, 1}, true);
    middle->setLayer(8);
    far_ = MakeBox("Far", {0, 0, 15}, {1, 1, 1});
    far_->setLayer(9);
  }
};

TEST(Raycast, LayerMasksAndTriggerChoiceSelectTheHit) {
  Runtime rt;
  Lane lane;
  struct Case {
    // One bit per layer: 1 << 9 selects layer 9 alone, and ~1 selects all but layer 0.
    int mask;
    QueryTriggerInteraction triggers;
    const char* expected;  // nullptr: no hit
  };
  // Each row removes the nearer candidates in turn. ~1 drops Near on layer 0, ignoring triggers
  // then drops Middle as well, and 1 << 8 with triggers ignored leaves nothing, since the only box
  // on that layer is a trigger.
  const Case cases[] = {
      {Physics::AllLayers, QueryTriggerInteraction::UseGlobal, "Near"},
      {~1, QueryTriggerInteraction::UseGlobal, "Middle"},
      {~1, QueryTriggerInteraction::Ignore, "Far"},
      {1 << 9, QueryTriggerInteraction::Collide, "Far"},
      {1 << 8, QueryTriggerInteraction::Ignore, nullptr},
      {0, QueryTriggerInteraction::Collide, nullptr},
  };
  for (const auto& c : cases) {
    RaycastHit hit;
    const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers);
    ASSERT_EQ(any, c.expected != nullptr) << c.mask;
    // The hit is read only after a success.
    if (any) {
      EXPECT_EQ(hit.collider->gameObject()->name, c.expected) << c.mask;
    }
  }
  // UseGlobal follows this switch. The query below names no trigger choice and has the mask that
  // found Middle in the table, but now passes through to Far.
  Physics::setQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~1));
  EXPECT_EQ(hit.collider->gameObject()->name, "Far");
}

TEST(Raycast, ReportsPointNormalDistanceAndStopsAtMaxDistance) {
  Runtime rt;
  Lane lane;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit
  // The direction has length 2, yet the distance is in world units: the box centre at 5 less half
  // its depth.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.f, 1e-4f);
  EXPECT_EQ(hit.transform, lane.near_->transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The limit of 4.4 ends 0.1 short of the face and 4.6 reaches 0.1 past it.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.4f));
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.6f));
}

TEST(Raycast, AllHitsComeNearestFirstOncePerCollider) {
  Runtime rt;
  Lane lane;
  GameObject* ground = GameObject::Create("Ground");
  ground->transform()->setPosition({0, 0, 20});
  // Two parallel triangles at z 20 and 20.5, both crossed by the ray. The mesh must still appear
  // once in the list, with the nearer distance of 20.
  ground->AddComponent<MeshCollider>()->SetTriangles({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {0, 1, 0.5f}},
                                                     {0, 1, 2, 3, 4, 5});
  const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject()->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far", "Ground"}));
  EXPECT_NEAR(hits.back().distance, 20.f, 1e-3f);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 1 << 9).size(), 1u);
}

// The body and its child each carry a collider. A hit names the collider that was really struck,
// while the rigidbody is the parent's in the child's case too.
TEST(Raycast, CompoundChildAnswersForItselfWithItsBody) {
  Runtime rt;
  GameObject* body = GameObject::Create("Body");
  auto* rb = body->AddComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject* arm = GameObject::Create("Arm");
  arm->transform()->SetParent(body->transform());
  arm->transform()->setLocalPosition({3, 0, 0});
  auto* capsule = arm->AddComponent<CapsuleCollider>();
  capsule->direction = 0;
  body->AddComponent<SphereCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 0.5f, 0.01f);  // capsules are cast approximately
  // Same height, but over the body's own sphere and not the arm.
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, body->GetComponent<SphereCollider>());
}

TEST(LayerMatrix, IgnoredLayerPairsPassThrough) {
  Runtime rt;
  GameObject* floor = MakeFloor();
  floor->setLayer(9);
  Rigidbody* ball = MakeBall("Ball", {0, 1, 0});
  ball->gameObject()->setLayer(8);
  Rigidbody* other = MakeBall("Other", {3, 1, 0});
  Physics::IgnoreLayerCollision(8, 9);
  // The pair was set as 8, 9 and is asked for as 9, 8: order makes no difference.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 8));
  Steps(rt, 50);
  // One second of free fall takes the ball far below the floor. The other ball, left on its own
  // layer, lands as usual, so only the chosen pair is ignored.
  EXPECT_LT(ball->transform()->position().y, -1.f);
  EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.02f);
  // Turned back on, the next ball lands.
  Physics::IgnoreLayerCollision(8, 9, false);
  // A new ball is needed because the first is already under the floor.
  Rigidbody* late = MakeBall("Late", {-3, 1, 0});
  late->gameObject()->setLayer(8);
  Steps(rt, 50);
  EXPECT_NEAR(late->transform()->position().y, 0.5f, 0.02f);
}

// When the two sides disagree, one rule wins, in rising order Average, Minimum, Multiply, Maximum.
// For 0.2 and 0.6, Minimum against Multiply gives the product 0.12, and Multiply against Maximum
// gives 0.6.
TEST(Materials, CombineRulesPickTheStrongerRule) {
  using C = PhysicMaterialCombine;
  struct Case {
    float a, b;
    C ra, rb;
    float expected;
  };
  const Case cases[] = {{0.2f, 0.6f, C::Average, C::Average, 0.4f},  {0.2f, 0.6f, C::Minimum, C::Average, 0.2f},
                        {0.2f, 0.6f, C::Average, C::Multiply, 0.12f}, {0.2f, 0.6f, C::Multiply, C::Maximum, 0.6f},
                        {0.2f, 0.6f, C::Minimum, C::Multiply, 0.12f}};
  for (const auto& c : cases) EXPECT_NEAR(PhysicMaterial::Combine(c.a, c.b, c.ra, c.rb), c.expected, 1e-6f);
}

TEST(Materials, BouncinessMakesABallBounce) {
  for (float bounciness : {0.f, 0.8f}) {
    Runtime rt;
    GameObject* floor = MakeFloor();
    // A contact combines the materials of both sides, so both get the same value.
    floor->GetComponent<BoxCollider>()->material.bounciness = bounciness;
    Rigidbody* ball = MakeBall("Ball", {0, 3, 0});
    ball->GetComponent<SphereCollider>()->material.bounciness = bounciness;
    float topAfterLanding = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
      rt.Frame(kStep);
      const float y = ball->transform()->position().y;
      // The ball rests at 0.5, so below 0.6 it has practically landed. Heights count only from
      // then on; otherwise the drop height of 3 would be the maximum.
      if (y < 0.6f) landed = true;
      if (landed) topAfterLanding = std::max(topAfterLanding, y);
    }
    if (bounciness > 0) {
      // A rebound at 0.8 of the speed rises 0.64 of the 2.5 fallen, which puts the centre near
      // 2.1.
      EXPECT_GT(topAfterLanding, 1.5f);
    } else {
      EXPECT_LT(topAfterLanding, 0.6f);
    }
  }
}

}  // namespace

namespace {
TEST(Fields, SettingsAreReflectedForSceneFiles) {
  const TypeInfo* rb = TypeRegistry::Find("Rigidbody");
  ASSERT_NE(rb, nullptr);
  for (const char* f : {"mass", "drag", "angularDrag", "useGravity", "isKinematic", "maxAngularVelocity"})
    EXPECT_NE(rb->FindField(f), nullptr) << f;
  const TypeInfo* sphere = TypeRegistry::Find("SphereCollider");
  ASSERT_NE(sphere, nullptr);
  EXPECT_NE(sphere->FindField("isTrigger"), nullptr);
  const FieldInfo* material = sphere->FindField("material");
  ASSERT_NE(material, nullptr);
  // A collider with no GameObject is enough, since reading a field only writes to the component's
  // own members.
  SphereCollider c;
  material->read(c, Value::parse(R"({"bounciness": 0.5, "bounceCombine": "Maximum"})"), nullptr);
  EXPECT_EQ(c.material.bounciness, 0.5f);
  EXPECT_EQ(c.material.bounceCombine, PhysicMaterialCombine::Maximum);
  // Members the JSON leaves out keep their defaults.
  EXPECT_EQ(c.material.dynamicFriction, 0.6f);
  try {
    material->read(c, Value::parse(R"({"bouncyness": 1})"), nullptr);
    FAIL() << "an unknown member must be refused";
  } catch (const FieldError& e) {
    // The message has to contain the misspelt name, so that the mistake can be found in a scene
    // file.
    EXPECT_NE(std::string(e.what()).find("bouncyness"), std::string::npos);
  }
}
}  // namespace
