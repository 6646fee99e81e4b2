// Which receivers a caster's shadow can reach: a corridor under a low sun, as in the
// levels. The walls shade the floor beside one of them and never the other wall; a
// wall standing on the floor is not shaded by it; a convex box cannot shade itself.
#include <gtest/gtest.h>

#include "engine/render/PrimitiveMesh.h"
#include "engine/render/ShadowReach.h"

using namespace engine;

namespace {

Mat4 Place(const Vec3& at, const Vec3& scale, float yaw = 0.f) {
  return glm::translate(Mat4(1.f), at) * glm::rotate(Mat4(1.f), glm::radians(yaw), Vec3(0.f, 1.f, 0.f)) * glm::scale(Mat4(1.f), scale);
}

Bounds Box(const Vec3& lo, const Vec3& hi) { return Bounds::MinMax(lo, hi); }

TEST(ShadowReach, ACorridorUnderALowSun) {
  const auto cube = PrimitiveMesh::Box();
  // The light comes from +x, 45 degrees up: a wall 2 m high shades 2 m of floor.
  const Vec3 travel = glm::normalize(Vec3(-1.f, -1.f, 0.3f));
  int floor, left, right, block;  // owners
  ShadowReach reach;
  reach.Begin(travel, 80.f);
  reach.AddCaster(&floor, *cube, Place(Vec3(0.f, -0.5f, 0.f), Vec3(10.f, 1.f, 60.f)));   // top at y 0, x -5..5
  reach.AddCaster(&left, *cube, Place(Vec3(-4.75f, 1.f, 0.f), Vec3(0.5f, 2.f, 60.f)));   // x -5..-4.5
  reach.AddCaster(&right, *cube, Place(Vec3(4.75f, 1.f, 0.f), Vec3(0.5f, 2.f, 60.f)));   // x 4.5..5
  reach.AddCaster(&block, *cube, Place(Vec3(0.f, 0.5f, 20.f), Vec3(1.f, 1.f, 1.f), 30.f));
  EXPECT_EQ(reach.casterCount(), 4u);
  struct Case {
    const char* name;
    Bounds box;
    const void* owner;
    bool shaded;
  } cases[] = {
      {"the floor beside the sunny wall", Box(Vec3(2.f, 0.f, -5.f), Vec3(4.5f, 0.f, 5.f)), &floor, true},
      {"the floor beside the shaded wall", Box(Vec3(-4.5f, 0.f, -5.f), Vec3(-1.f, 0.f, 5.f)), &floor, false},
      {"the lit wall's inner face", Box(Vec3(-4.5f, 0.f, -5.f), Vec3(-4.5f, 2.f, 5.f)), &left, false},
      {"the tops of the walls", Box(Vec3(4.5f, 2.f, -30.f), Vec3(5.f, 2.f, 30.f)), &right, false},
      {"the floor behind the turned block", Box(Vec3(-2.f, 0.f, 19.f), Vec3(-0.6f, 0.f, 22.f)), &floor, true},
      {"the floor in front of it", Box(Vec3(0.8f, 0.f, 19.f), Vec3(2.2f, 0.f, 21.f)), &floor, false},
      {"a prop no caster stands over", Box(Vec3(-3.f, 0.f, 40.f), Vec3(-2.f, 1.f, 41.f)), nullptr, false},
      {"one under the floor", Box(Vec3(-1.f, -3.f, 0.f), Vec3(1.f, -2.f, 1.f)), nullptr, true},
  };
  for (const Case& c : cases) EXPECT_EQ(reach.MayShadow(c.box, c.owner), c.shaded) << c.name;
  // The shadow goes no further than the map's depth.
  reach.Begin(travel, 1.f);
  reach.AddCaster(&right, *cube, Place(Vec3(4.75f, 1.f, 0.f), Vec3(0.5f, 2.f, 60.f)));
  EXPECT_FALSE(reach.MayShadow(Box(Vec3(2.f, 0.f, -5.f), Vec3(3.f, 0.f, 5.f)), &floor));
}

TEST(ShadowReach, OnlyAConvexMeshIsClearedOfItsOwnShadow) {
  EXPECT_TRUE(ShadowReach::IsConvex(*PrimitiveMesh::Box()));
  EXPECT_TRUE(ShadowReach::IsConvex(*PrimitiveMesh::Sphere()));
  EXPECT_FALSE(ShadowReach::IsConvex(*PrimitiveMesh::Quad())) << "too few triangles to close";
  // An L of two boxes in one mesh: its upright shades its foot.
  Mesh l;
  for (const Mat4& m : {Place(Vec3(0.f, 0.25f, 0.f), Vec3(4.f, 0.5f, 1.f)), Place(Vec3(1.75f, 2.f, 0.f), Vec3(0.5f, 3.f, 1.f))}) {
    const auto box = PrimitiveMesh::Box();
    const auto base = static_cast<uint32_t>(l.positions.size());
    for (const Vec3& p : box->positions) l.positions.push_back(Vec3(m * Vec4(p, 1.f)));
    for (uint32_t i : box->indices) l.indices.push_back(base + i);
  }
  l.RecalculateBounds();
  EXPECT_FALSE(ShadowReach::IsConvex(l));
  int owner;
  ShadowReach reach;
  reach.Begin(glm::normalize(Vec3(-1.f, -1.f, 0.f)), 50.f);
  reach.AddCaster(&owner, l, Mat4(1.f));
  EXPECT_TRUE(reach.MayShadow(Box(Vec3(-1.f, 0.5f, -0.5f), Vec3(1.f, 0.5f, 0.5f)), &owner)) << "the foot of the L";
  reach.Begin(glm::normalize(Vec3(-1.f, -1.f, 0.f)), 50.f);
  reach.AddCaster(&owner, *PrimitiveMesh::Box(), Place(Vec3(0.f), Vec3(4.f, 1.f, 1.f)));
  EXPECT_FALSE(reach.MayShadow(Box(Vec3(-2.f, 0.5f, -0.5f), Vec3(2.f, 0.5f, 0.5f)), &owner)) << "a box's own top";
  EXPECT_TRUE(reach.MayShadow(Box(Vec3(-2.f, -0.5f, -0.5f), Vec3(2.f, -0.5f, 0.5f)), &owner, true))
      << "a bumped underside turns towards the sun in the box's own shadow";
}

}  // namespace

namespace {
TEST(ShadowReach, ATrimOverhangingAWallShadesItsFace) {
  const auto cube = PrimitiveMesh::Box();
  const Vec3 travel = Vec3(glm::mat4_cast(EulerToQuat(Vec3(52.f, -28.f, 0.f))) * Vec4(0.f, 0.f, 1.f, 0.f));
  int wall, trim;
  ShadowReach reach;
  reach.Begin(travel, 80.f);
  reach.AddCaster(&wall, *cube, Place(Vec3(-4.25f, 0.1f, 24.f), Vec3(0.5f, 2.2f, 48.f)));
  reach.AddCaster(&trim, *cube, Place(Vec3(-4.25f, 1.2f, 24.f), Vec3(0.54f, 0.08f, 48.f)));
  EXPECT_TRUE(reach.MayShadow(Box(Vec3(-4.5f, -1.f, 118.f - 100.f), Vec3(-4.f, 1.2f, 122.f - 100.f)), &wall));
}
}  // namespace
