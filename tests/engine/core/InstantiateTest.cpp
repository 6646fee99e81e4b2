// Copies of object trees: where the copy stands for each way of parenting it, and what
// the references inside the copy point to. Templates placed by code (the ball, bullets,
// overlays) all come through here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// Points at parts of its own tree and at one object outside it.
class Linker : public Component {
  TILTRUN_COMPONENT(Linker)
 public:
  Handle<GameObject> root, leaf, outside;
  Handle<Transform> leafTransform;
  Handle<Linker> leafLinker, self;
};

void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
  EXPECT_NEAR(glm::length(got - want), 0.f, 1e-4f) << what << ": got (" << got.x << ", " << got.y << ", " << got.z << "), want ("
                                                   << want.x << ", " << want.y << ", " << want.z << ")";
}
// q and -q are the same rotation.
void ExpectSameRotation(const Quat& got, const Quat& want, const char* what) {
  EXPECT_NEAR(std::abs(glm::dot(glm::normalize(got), glm::normalize(want))), 1.f, 1e-5f) << what;
}

const Quat kX90 = AngleAxis(90, {1, 0, 0});
const Quat kY90 = AngleAxis(90, {0, 1, 0});
const Quat kZ90 = AngleAxis(90, {0, 0, 1});

// Holder: at (1, 2, 3), turned 90° about z, scaled 3. Its child Src: (1, 0, 0) locally,
// turned 90° about y, scaled (1, 2, 1); Src has a child Leaf. In the world Src stands at
// (1, 2, 3) + Rz(3, 0, 0) = (1, 5, 3), turned Rz·Ry, scaled (3, 6, 3).
// Dest, the new parent: at (-5, 0, 0), turned 90° about x, scaled 2.
struct Trees : ::testing::Test {
  Runtime rt;
  GameObject* holder = nullptr;
  GameObject* src = nullptr;
  GameObject* leaf = nullptr;
  GameObject* dest = nullptr;
  void SetUp() override {
    holder = GameObject::Create("Holder");
    holder->transform()->setLocalPosition({1, 2, 3});
    holder->transform()->setLocalRotation(kZ90);
    holder->transform()->setLocalScale(Vec3(3));
    src = GameObject::Create("Src");
    src->transform()->SetParent(holder->transform(), false);
    src->transform()->setLocalPosition({1, 0, 0});
    src->transform()->setLocalRotation(kY90);
    src->transform()->setLocalScale({1, 2, 1});
    leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(src->transform(), false);
    leaf->transform()->setLocalPosition({0, 1, 0});
    dest = GameObject::Create("Dest");
    dest->transform()->setLocalPosition({-5, 0, 0});
    dest->transform()->setLocalRotation(kX90);
    dest->transform()->setLocalScale(Vec3(2));
  }
};

TEST_F(Trees, EachWayOfParentingPlacesTheCopy) {
  ExpectNear(src->transform()->position(), {1, 5, 3}, "the original, as the comment works it out");
  enum class Way { NoParent, UnderParent, UnderParentWorldStays, AtPose };
  struct Case {
    Way way;
    const char* what;
    bool parented;
    Vec3 position, localPosition;
    Quat rotation, localRotation;
    Vec3 lossyScale, localScale;
  } cases[] = {
      // A root copy stands where the original stands, with its world scale as its own.
      {Way::NoParent, "no parent", false, {1, 5, 3}, {1, 5, 3}, kZ90 * kY90, kZ90 * kY90, {3, 6, 3}, {3, 6, 3}},
      // Under a parent the original's local values are kept: (-5, 0, 0) + Rx(2, 0, 0).
      {Way::UnderParent, "under a parent", true, {-3, 0, 0}, {1, 0, 0}, kX90 * kY90, kY90, {2, 4, 2}, {1, 2, 1}},
      // Keeping the world pose: locally Rx⁻¹((1, 5, 3) - (-5, 0, 0)) / 2 = (3, 1.5, -2.5),
      // and the world scale (3, 6, 3) too, as SetParent(parent, true) keeps it: (3, 6, 3) / 2.
      {Way::UnderParentWorldStays, "under a parent, world pose kept", true, {1, 5, 3}, {3, 1.5f, -2.5f}, kZ90 * kY90,
       glm::inverse(kX90) * kZ90 * kY90, {3, 6, 3}, {1.5f, 3, 1.5f}},
      // Given a world pose under a parent: that pose, and the original's local scale.
      {Way::AtPose, "at a given pose under a parent", true, {0, 7, 0}, {2.5f, 0, -3.5f}, kY90, glm::inverse(kX90) * kY90, {2, 4, 2},
       {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* copy = nullptr;
    switch (c.way) {
      case Way::NoParent: copy = Instantiate(src); break;
      case Way::UnderParent: copy = Instantiate(src, dest->transform()); break;
      case Way::UnderParentWorldStays: copy = Instantiate(src, dest->transform(), true); break;
      case Way::AtPose: copy = Instantiate(src, Vec3(0, 7, 0), kY90, dest->transform()); break;
    }
    ASSERT_NE(copy, nullptr);
    Transform* t = copy->transform();
    EXPECT_EQ(copy->name, "Src (Clone)");
    EXPECT_EQ(t->parent(), c.parented ? dest->transform() : nullptr);
    EXPECT_EQ(copy->scene(), c.parented ? dest->scene() : rt.activeScene());
    ExpectNear(t->position(), c.position, "position");
    ExpectNear(t->localPosition(), c.localPosition, "local position");
    ExpectSameRotation(t->rotation(), c.rotation, "rotation");
    ExpectSameRotation(t->localRotation(), c.localRotation, "local rotation");
    ExpectNear(t->lossyScale(), c.lossyScale, "world scale");
    ExpectNear(t->localScale(), c.localScale, "local scale");
    // The copied child keeps its place in the copy.
    ASSERT_EQ(t->childCount(), 1);
    EXPECT_EQ(t->GetChild(0)->gameObject()->name, "Leaf");
    ExpectNear(t->GetChild(0)->localPosition(), {0, 1, 0}, "child's local position");
    ExpectNear(t->GetChild(0)->position(), t->TransformPoint({0, 1, 0}), "child's position");
    // Kept in the world, the copy looks the same: its child stands where the original's does.
    if (c.way == Way::NoParent || c.way == Way::UnderParentWorldStays)
      ExpectNear(t->GetChild(0)->position(), leaf->transform()->position(), "child where the original's stands");
  }
  // The original has not moved.
  EXPECT_EQ(src->transform()->parent(), holder->transform());
  ExpectNear(src->transform()->localPosition(), {1, 0, 0}, "original's local position");
  ExpectNear(src->transform()->localScale(), {1, 2, 1}, "original's local scale");
  EXPECT_EQ(dest->transform()->childCount(), 3);
}

TEST_F(Trees, ReferencesInsideTheCopyPointToTheCopy) {
  auto* top = src->AddComponent<Linker>();
  auto* low = leaf->AddComponent<Linker>();
  top->root = src;
  top->leaf = leaf;
  top->leafTransform = leaf->transform();
  top->leafLinker = low;
  top->self = top;
  top->outside = holder;
  low->root = src;  // upwards, to the copied root
  low->outside = dest;

  for (bool parented : {false, true}) {
    SCOPED_TRACE(parented ? "under a parent" : "no parent");
    GameObject* copy = parented ? Instantiate(src, dest->transform(), true) : Instantiate(src);
    ASSERT_NE(copy, nullptr);
    auto* copyTop = copy->GetComponent<Linker>();
    ASSERT_NE(copyTop, nullptr);
    GameObject* copyLeaf = copy->transform()->GetChild(0)->gameObject();
    auto* copyLow = copyLeaf->GetComponent<Linker>();
    ASSERT_NE(copyLow, nullptr);
    EXPECT_NE(copyTop, top);
    EXPECT_NE(copyLeaf, leaf);
    EXPECT_EQ(copyTop->root.get(), copy);
    EXPECT_EQ(copyTop->leaf.get(), copyLeaf);
    EXPECT_EQ(copyTop->leafTransform.get(), copyLeaf->transform());
    EXPECT_EQ(copyTop->leafLinker.get(), copyLow);
    EXPECT_EQ(copyTop->self.get(), copyTop);
    EXPECT_EQ(copyLow->root.get(), copy);
    // What lies outside the copied tree is shared, not copied.
    EXPECT_EQ(copyTop->outside.get(), holder);
    EXPECT_EQ(copyLow->outside.get(), dest);
    EXPECT_FALSE(copyLow->leaf);
  }
  // The original's references are untouched.
  EXPECT_EQ(top->root.get(), src);
  EXPECT_EQ(top->leafLinker.get(), low);
  EXPECT_EQ(low->root.get(), src);
}

}  // namespace
