// The depth-of-field effect's lens: blur by distance from the focus plane, by aperture
// and focal length, its ceiling, and when a camera counts as having the effect.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"

using namespace engine;

namespace {

TEST(DepthOfField, BlurFollowsTheThinLens) {
  // 50 mm at f/2 focused at 10 m on 24 mm film, 720 px high: the lens factor is
  // f^2 / (N (S - f)) / 2 / 0.024 * 720 = 0.0025 / 19.9 / 0.048 * 720 = 1.8844 px.
  DepthOfField dof;
  dof.focusDistance = 10.f;
  dof.aperture = 2.f;
  dof.focalLength = 50.f;
  dof.maxBlur = 1.f;  // out of the way
  const float k = 0.0025f / 19.9f / 0.048f * 720.f;
  struct Case {
    float depth;
    float expected;
  } cases[] = {
      {10.f, 0.f},              // the focus plane is sharp
      {20.f, k * 0.5f},         // twice as far: half the factor
      {5.f, k * 1.f},           // half as far: the whole factor
      {1000.f, k * 0.99f},      // towards the horizon it tends to the factor
      {2.5f, k * 3.f},          // near things blur fastest
  };
  for (const auto& c : cases) EXPECT_NEAR(dof.BlurRadiusPixels(c.depth, 720.f), c.expected, 1e-4f) << c.depth;
}

TEST(DepthOfField, OpeningTheLensOrLengtheningItBlursMore) {
  struct Case {
    float aperture, focalLength;
  } cases[] = {{5.6f, 50.f}, {2.8f, 50.f}, {1.4f, 50.f}, {1.4f, 135.f}};
  float previous = 0.f;
  for (const auto& c : cases) {
    DepthOfField dof;
    dof.aperture = c.aperture;
    dof.focalLength = c.focalLength;
    dof.maxBlur = 1.f;
    const float r = dof.BlurRadiusPixels(30.f, 720.f);
    EXPECT_GT(r, previous) << "f/" << c.aperture << " " << c.focalLength << " mm";
    previous = r;
  }
}

TEST(DepthOfField, BlurStopsAtTheCeilingAndScalesWithTheView) {
  DepthOfField dof;
  dof.aperture = 1.f;
  dof.focalLength = 300.f;
  dof.maxBlur = 0.02f;
  EXPECT_FLOAT_EQ(dof.BlurRadiusPixels(0.5f, 720.f), 14.4f);
  EXPECT_FLOAT_EQ(dof.BlurRadiusPixels(0.5f, 1280.f), 25.6f);
  // Degenerate settings stay finite.
  dof.focusDistance = 0.f;
  dof.aperture = 0.f;
  dof.focalLength = 0.f;
  for (float depth : {0.f, 1e-6f, 1.f, 1e6f}) EXPECT_TRUE(std::isfinite(dof.BlurRadiusPixels(depth, 720.f))) << depth;
}

TEST(DepthOfField, OnlyAnEnabledEffectOnAnActiveCameraCounts) {
  Runtime rt;
  Camera* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  EXPECT_EQ(DepthOfField::For(*cam), nullptr) << "off by default: no effect";
  auto* dof = cam->gameObject()->AddComponent<DepthOfField>();
  EXPECT_EQ(DepthOfField::For(*cam), dof);
  dof->setEnabled(false);
  EXPECT_EQ(DepthOfField::For(*cam), nullptr);
  dof->setEnabled(true);
  cam->gameObject()->SetActive(false);
  EXPECT_EQ(DepthOfField::For(*cam), nullptr);
}

}  // namespace
