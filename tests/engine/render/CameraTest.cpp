// Camera math: screen and viewport mappings, rays, matrices. No GPU involved.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Gives a test one camera at the origin on an 800 × 600 screen, so the centre is (400, 300) and
// the aspect 4/3. The Runtime is a member and so exists before SetUp creates objects and until
// after TearDown.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::setScreenSize(800, 600);
    go = GameObject::Create("Cam");
    cam = go->AddComponent<Camera>();
  }
  // The size is set on Platform, not on the fixture, so it is changed back from 800 × 600 here to
  // keep it from reaching later tests.
  void TearDown() override { Platform::setScreenSize(1280, 720); }
  Runtime rt;
  GameObject* go = nullptr;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, PointStraightAheadMapsToTheScreenCentreAtItsDistance) {
  struct Case {
    Vec3 camPos;
    Vec3 euler;
    Vec3 world;
    float distance;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, 10},           // looks along +Z
      {{1, 2, 3}, {0, 90, 0}, {6, 2, 3}, 5},            // yawed right: looks along +X
      {{0, 5, 0}, {90, 0, 0}, {0, 1, 0}, 4},            // pitched down: looks along -Y
      {{0, 0, -5}, {0, 180, 0}, {0, 0, -25}, 20},
  };
  for (const Case& c : cases) {
    go->transform()->setPosition(c.camPos);
    go->transform()->setEulerAngles(c.euler);
    // The z of a screen point is the distance along the view direction, not a world z: the second
    // case runs from x = 1 to 6 and gives 5.
    ExpectNear(cam->WorldToScreenPoint(c.world), {400.f, 300.f, c.distance});
  }
}

TEST_F(CameraTest, LeftHandedScreenAxes) {
  // X right and Y up in the world are right and up on the screen (origin bottom-left).
  Vec3 right = cam->WorldToScreenPoint({1, 0, 10});
  // Each point is offset along one axis, so the other screen coordinate must stay at the centre;
  // swapped or tilted axes would show.
  Vec3 up = cam->WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 400.f);
  EXPECT_NEAR(right.y, 300.f, 1e-3f);
  EXPECT_GT(up.y, 300.f);
  EXPECT_NEAR(up.x, 400.f, 1e-3f);
}

TEST_F(CameraTest, FieldOfViewIsVertical) {
  // The view at depth 10 now reaches 10 up and 13.33 sideways. Were the angle horizontal, it would
  // reach just 7.5 up and the first point would land at y = 700.
  cam->fieldOfView = 90.f;
  // At 45 degrees up the point sits on the top edge.
  ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {400.f, 600.f, 10.f});
  // Horizontally the edge is at aspect * tan(45) = 4/3.
  ExpectNear(cam->WorldToScreenPoint({10.f * 4.f / 3.f, 0, 10}), {800.f, 300.f, 10.f});
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
  go->transform()->setPosition({2, 3, -4});
  go->transform()->setEulerAngles({20, 30, 0});
  const Vec2 points[] = {{400, 300}, {0, 0}, {800, 600}, {123, 456}, {799, 1}};
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (Vec2 p : points) {
      Ray r = cam->ScreenPointToRay(p);
      EXPECT_NEAR(glm::length(r.direction), 1.f, 1e-5f);
      // The origin lies on the near plane.
      EXPECT_NEAR(cam->WorldToScreenPoint(r.origin).z, cam->nearClipPlane, 1e-3f);
      // Any point along the ray must project back to the pixel it came from, so near and far
      // distances are both tried.
      for (float t : {1.f, 7.5f, 40.f}) {
        Vec3 s = cam->WorldToScreenPoint(r.GetPoint(t));
        EXPECT_NEAR(s.x, p.x, 0.05f);
        EXPECT_NEAR(s.y, p.y, 0.05f);
      }
    }
  }
}

TEST_F(CameraTest, CentreRayFollowsTheCameraForward) {
  go->transform()->setEulerAngles({10, -70, 0});
  Ray r = cam->ScreenPointToRay(Vec2(400, 300));
  ExpectNear(r.direction, go->transform()->forward(), 1e-4f);
  // Orthographic rays are all parallel to forward.
  cam->orthographic = true;
  // A pixel far from the centre is used because a perspective ray would lean away from forward
  // there.
  ExpectNear(cam->ScreenPointToRay(Vec2(10, 590)).direction, go->transform()->forward(), 1e-4f);
}

TEST_F(CameraTest, ViewportAndScreenToWorldInvertWorldToScreen) {
  go->transform()->setPosition({-1, 2, 0});
  go->transform()->setEulerAngles({15, 40, 0});
  const Vec3 worlds[] = {{0, 0, 10}, {3, -1, 7}, {-2, 4, 20}};
  for (const Vec3& w : worlds) {
    Vec3 s = cam->WorldToScreenPoint(w);
    // The mapping can be undone because s keeps the depth in z; x and y alone would fix just a
    // ray.
    ExpectNear(cam->ScreenToWorldPoint(s), w, 2e-3f);
    Vec3 v = cam->WorldToViewportPoint(w);
    ExpectNear(cam->ViewportToWorldPoint(v), w, 2e-3f);
  }
  // Viewport corners.
  ExpectNear(cam->ViewportToScreenPoint({1, 1, 3}), {800, 600, 3});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeight) {
  cam->orthographic = true;
  cam->orthographicSize = 5.f;
  ExpectNear(cam->WorldToScreenPoint({0, 5, 3}), {400, 600, 3});
  // The half width is 5 × 4/3 = 6.67. Depth 50 against 3 above shows that distance does not shrink
  // the picture, though z still reports it.
  ExpectNear(cam->WorldToScreenPoint({5.f * 4.f / 3.f, 0, 50}), {800, 300, 50});
}

TEST_F(CameraTest, RectAndTargetTextureDefineThePixelArea) {
  cam->rect = {0.5f, 0.f, 0.5f, 1.f};
  EXPECT_FLOAT_EQ(cam->pixelWidth(), 400.f);
  // The area covers x from 400 to 800, so its centre is at 600.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {600, 300, 10});
  // Back to the full area first: with the half rect still set, the texture's centre would come out
  // at x = 192, not 128.
  cam->rect = {0, 0, 1, 1};
  cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {128, 64, 10});
}

TEST_F(CameraTest, WorldToCameraLooksDownMinusZAndCustomMatricesStick) {
  go->transform()->setPosition({0, 0, -3});
  Vec4 p = cam->worldToCameraMatrix() * Vec4(0, 0, 7, 1);
  EXPECT_NEAR(p.z, -10.f, 1e-4f);  // in front of the camera = negative camera-space z
  // A mirror view set by hand is used as given, until reset.
  Mat4 mirror = cam->worldToCameraMatrix() * glm::scale(Mat4(1.f), Vec3(1, -1, 1));
  cam->setWorldToCameraMatrix(mirror);
  // Moving the camera shows that the matrix set by hand is not rebuilt from the transform; it also
  // makes the matrix after the reset differ.
  go->transform()->setPosition({100, 100, 100});
  EXPECT_EQ(cam->worldToCameraMatrix(), mirror);
  cam->ResetWorldToCameraMatrix();
  EXPECT_NE(cam->worldToCameraMatrix(), mirror);
  Mat4 proj = glm::perspective(1.f, 1.f, 1.f, 10.f);
  cam->setProjectionMatrix(proj);
  EXPECT_EQ(cam->projectionMatrix(), proj);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  // The fixture's camera is enabled but was not given the tag, so being the sole camera is not
  // enough.
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* other = GameObject::Create("Main");
  other->tag = "MainCamera";
  Camera* main = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  main->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Switched on again so that the next check depends on the inactive object alone, not on the
  // disabled component.
  main->setEnabled(true);
  other->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
