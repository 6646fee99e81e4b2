/*
 * Positions, rotations and scales are set on small hierarchies and compared with values worked out
 * by hand, within a tolerance because rotations go through float arithmetic. Each test makes its
 * own Runtime before creating objects. The last test also checks that refused changes leave the
 * transform as it was and log an error.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(TransformTest, ReparentKeepsOrKeepsNotTheWorldPlacement) {
  Runtime rt;
  auto* p = GameObject::Create("P")->transform();
  p->setPosition({10, 0, 0});
  p->setEulerAngles({0, 90, 0});
  p->setLocalScale({2, 2, 2});
  auto* c = GameObject::Create("C")->transform();
  c->setPosition({10, 0, 5});
  c->SetParent(p, true);
  ExpectNear(c->position(), {10, 0, 5});
  ExpectNear(c->lossyScale(), {1, 1, 1});
  // The world offset (0, 0, 5) turned back by 90 degrees is (-5, 0, 0), and the parent's scale of
  // 2 halves it.
  ExpectNear(c->localPosition(), {-2.5f, 0, 0});  // +Z of the world is -X of a parent yawed 90
  auto* d = GameObject::Create("D")->transform();
  d->setLocalPosition({1, 0, 0});
  d->SetParent(p, false);
  // Local (1, 0, 0) is kept this time: scaled to (2, 0, 0), yawed to (0, 0, -2), then moved by the
  // parent's 10 on x.
  ExpectNear(d->position(), {10, 0, -2});
  d->SetParent(nullptr, true);
  ExpectNear(d->position(), {10, 0, -2});
}

TEST(TransformTest, EulerDegreesAndDirections) {
  Runtime rt;
  auto* t = GameObject::Create("T")->transform();
  struct Case {
    // Forward is +Z at rest; a yaw of 90 turns it to +X and a pitch of -90 turns it up.
    Vec3 euler, forward;
  } cases[] = {{{0, 0, 0}, {0, 0, 1}}, {{0, 90, 0}, {1, 0, 0}}, {{-90, 0, 0}, {0, 1, 0}}, {{0, 180, 0}, {0, 0, -1}}};
  for (auto& k : cases) {
    t->setEulerAngles(k.euler);
    ExpectNear(t->forward(), k.forward);
  }
  t->setEulerAngles({30, 200, 10});
  ExpectNear(t->eulerAngles(), {30, 200, 10}, 1e-3f);
  t->setEulerAngles({0, 0, 0});
  t->Rotate({0, 45, 0});
  t->Translate({0, 0, 1});
  // Translate works along the object's own axes by default, so one unit forward at a yaw of 45
  // splits evenly over x and z. The world-space call then adds 1 to z alone.
  ExpectNear(t->position(), {0.70710678f, 0, 0.70710678f});
  t->Translate({0, 0, 1}, Space::World);
  ExpectNear(t->position(), {0.70710678f, 0, 1.70710678f});
}

TEST(TransformTest, SiblingOrderAndMatrices) {
  Runtime rt;
  auto* p = GameObject::Create("P")->transform();
  Transform* kids[3];
  for (int i = 0; i < 3; ++i) {
    kids[i] = GameObject::Create("K" + std::to_string(i))->transform();
    kids[i]->SetParent(p);
  }
  // The order goes from K0 K1 K2 to K1 K2 K0, and SetSiblingIndex(1) below makes it K1 K0 K2.
  kids[0]->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), kids[0]);
  EXPECT_EQ(kids[1]->GetSiblingIndex(), 0);
  kids[0]->SetSiblingIndex(1);
  EXPECT_EQ(p->GetChild(1), kids[0]);
  EXPECT_EQ(p->Find("K2"), kids[2]);
  p->setPosition({1, 2, 3});
  p->setEulerAngles({10, 20, 30});
  Mat4 m = p->localToWorldMatrix() * p->worldToLocalMatrix();
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.f : 0.f, 1e-5f);
  LogCapture log;
  p->SetParent(kids[1]);  // a cycle is refused
  EXPECT_EQ(p->parent(), nullptr);
  p->setPosition({NAN, 0, 0});
  ExpectNear(p->position(), {1, 2, 3});
  // One error for the cycle and one for the NaN position.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
