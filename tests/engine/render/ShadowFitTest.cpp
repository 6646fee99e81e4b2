// The sun's shadow box for a camera following a ball down a 10 m corridor, the way a
// level's camera does: it covers what receives shadows within the shadow distance,
// keeps the texel (and so the soft shadows' softness) of the old whole-view box, and
// its texel grid stays put in the world as the camera moves.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShadowFit.h"

using namespace engine;

namespace {

const Vec3 kSun = glm::normalize(Vec3(0.3f, -1.f, 0.45f));

// Floor tiles 10 m wide, 5 m long, from z = 0 to z = 200.
std::vector<Bounds> Corridor() {
  std::vector<Bounds> tiles;
  for (float z = 0.f; z < 200.f; z += 5.f) tiles.push_back(Bounds(Vec3(0.f, -0.5f, z + 2.5f), Vec3(10.f, 1.f, 5.f)));
  return tiles;
}

Camera* FollowCamera(float ballZ) {
  auto* go = GameObject::Create("Main");
  go->transform()->setPosition(Vec3(0.f, 5.f, ballZ - 10.f));
  go->transform()->setRotation(LookRotation(Vec3(0.f, -5.f, 10.f)));
  auto* cam = go->AddComponent<Camera>();
  cam->setAspect(16.f / 9.f);
  return cam;
}

Vec2 ToTexels(const ShadowBox& box, const Vec3& world) {
  const Vec4 clip = box.proj * box.view * Vec4(world, 1.f);
  return (Vec2(clip) * 0.5f + 0.5f) * Vec2(static_cast<float>(box.width), static_cast<float>(box.height));
}

}  // namespace

TEST(ShadowFit, CoversTheCorridorInViewAtTheOldTexelAndStaysOnItsGrid) {
  Runtime rt;
  const std::vector<Bounds> corridor = Corridor();
  Camera* cam = FollowCamera(50.f);
  const float dist = 40.f;
  const float texel = ShadowFit::ReferenceTexel(*cam, dist, 2048);
  const ShadowBox box = ShadowFit::Fit(ShadowFit::ViewSlice(*cam, dist), corridor, kSun, texel, 2048, cam->transform()->forward());
  ASSERT_GT(box.width, 0);
  EXPECT_FLOAT_EQ(box.texelWorld, texel);
  // Far fewer texels than the old 2048 x 2048 box: the corridor is narrow.
  EXPECT_LT(static_cast<double>(box.width) * box.height, 0.35 * 2048.0 * 2048.0) << box.width << " x " << box.height;

  // Every point of the floor that the camera sees within the distance is in the map.
  int seen = 0;
  for (float z = 40.f; z <= 200.f; z += 0.5f)
    for (float x = -5.f; x <= 5.f; x += 0.5f) {
      const Vec3 p(x, 0.f, z);
      const Vec3 v = cam->WorldToViewportPoint(p);
      if (v.z <= 0.f || v.z > dist || v.x < 0.f || v.x > 1.f || v.y < 0.f || v.y > 1.f) continue;
      ++seen;
      const Vec4 clip = box.proj * box.view * Vec4(p, 1.f);
      EXPECT_TRUE(std::abs(clip.x) < 1.f && std::abs(clip.y) < 1.f && std::abs(clip.z) < 1.f) << x << ", " << z;
    }
  EXPECT_GT(seen, 100);

  // A caster 20 m towards the sun above the floor still lands in the depth range.
  const Vec4 high = box.proj * box.view * Vec4(Vec3(0.f, 0.f, 60.f) - kSun * 20.f, 1.f);
  EXPECT_LT(std::abs(high.z), 1.f);

  // The camera creeps on by a fraction of a texel, frame after frame: a fixed point of
  // the floor stays at the same place within its texel, so the shadows do not shimmer.
  const Vec3 mark(1.3f, 0.f, 62.7f);
  const Vec2 first = ToTexels(box, mark);
  for (int i = 1; i <= 40; ++i) {
    cam->transform()->setPosition(Vec3(0.f, 5.f, 40.f + 0.0173f * static_cast<float>(i)));
    const ShadowBox moved = ShadowFit::Fit(ShadowFit::ViewSlice(*cam, dist), corridor, kSun, texel, 2048, cam->transform()->forward());
    const Vec2 at = ToTexels(moved, mark);
    const Vec2 frac = at - glm::floor(at), frac0 = first - glm::floor(first);
    EXPECT_NEAR(frac.x, frac0.x, 2e-3f) << i;
    EXPECT_NEAR(frac.y, frac0.y, 2e-3f) << i;
  }
}

TEST(ShadowFit, NothingToShadeGivesNoMapAndTooMuchGetsCoarserTexels) {
  Runtime rt;
  Camera* cam = FollowCamera(50.f);
  const float texel = ShadowFit::ReferenceTexel(*cam, 40.f, 2048);
  const auto slice = ShadowFit::ViewSlice(*cam, 40.f);
  EXPECT_EQ(ShadowFit::Fit(slice, {}, kSun, texel, 2048, cam->transform()->forward()).width, 0);
  // A floor far behind the camera is not in view.
  EXPECT_EQ(ShadowFit::Fit(slice, {Bounds(Vec3(0.f, 0.f, -300.f), Vec3(10.f, 1.f, 10.f))}, kSun, texel, 2048, cam->transform()->forward()).width, 0);
  // A wide plain with a small map allowed: the whole slice still fits, at coarser texels.
  const ShadowBox coarse = ShadowFit::Fit(slice, {Bounds(Vec3(0.f, -0.5f, 50.f), Vec3(400.f, 1.f, 400.f))}, kSun, texel, 512, cam->transform()->forward());
  EXPECT_LE(std::max(coarse.width, coarse.height), 512);
  EXPECT_GT(coarse.texelWorld, texel);
  for (const Vec3& corner : slice) {
    const Vec4 clip = coarse.proj * coarse.view * Vec4(corner, 1.f);
    EXPECT_LE(std::abs(clip.x), 1.f);
    EXPECT_LE(std::abs(clip.y), 1.f);
  }
}
