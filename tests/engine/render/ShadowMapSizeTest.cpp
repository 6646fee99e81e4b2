// The sun's shadow map when two cameras with boxes of different sizes draw in one frame
// (a close camera into a texture, then the screen's wide one): the map is made once at
// the larger size and kept, the wide camera's shadows, read from its corner of that map,
// land where they land when it draws alone, and once the close camera stops the map
// shrinks back to what is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

struct Shadowed {
  Runtime rt;
  Camera* wideCam = nullptr;   // the screen's, seeing far
  Camera* closeCam = nullptr;  // into a texture, seeing close
  GlRenderer* renderer = nullptr;

  // `withClose`: the close camera draws into its texture before the screen's.
  explicit Shadowed(bool withClose) {
    auto white = std::make_shared<Material>("Standard");
    white->setColor(Color(0.45f, 0.45f, 0.45f, 1.f));
    // Only a patch round the block takes shadows: the box is the patch, so the close
    // camera (small texels) needs a larger map than the wide one.
    auto* floor = GameObject::Create("Floor");
    floor->AddComponent<MeshFilter>()->meshName = "Cube";
    floor->transform()->setLocalScale(Vec3(80.f, 0.2f, 80.f));
    auto* fr = floor->AddComponent<MeshRenderer>();
    fr->setSharedMaterial(white);
    fr->receiveShadows = false;
    auto* patch = GameObject::Create("Patch");
    patch->AddComponent<MeshFilter>()->meshName = "Cube";
    patch->transform()->setPosition(Vec3(0.f, 0.05f, 1.f));
    patch->transform()->setLocalScale(Vec3(6.f, 0.2f, 6.f));
    auto* pr = patch->AddComponent<MeshRenderer>();
    pr->setSharedMaterial(white);
    pr->receiveShadows = true;
    auto* block = GameObject::Create("Block");
    block->AddComponent<MeshFilter>()->meshName = "Cube";
    block->transform()->setPosition(Vec3(0.f, 1.1f, 0.f));
    block->transform()->setLocalScale(Vec3(1.5f, 2.f, 1.5f));
    auto* br = block->AddComponent<MeshRenderer>();
    br->setSharedMaterial(white);
    br->castShadows = true;
    auto* sunGo = GameObject::Create("Sun");
    sunGo->transform()->setRotation(EulerToQuat(Vec3(40.f, 30.f, 0.f)));
    auto* sun = sunGo->AddComponent<Light>();
    sun->shadows = LightShadows::Soft;
    sun->shadowStrength = 1.f;

    auto* wideGo = GameObject::Create("Main");
    wideGo->tag = "MainCamera";
    wideGo->transform()->setPosition(Vec3(0.f, 7.f, -9.f));
    wideGo->transform()->setRotation(EulerToQuat(Vec3(35.f, 0.f, 0.f)));
    wideCam = wideGo->AddComponent<Camera>();
    wideCam->farClipPlane = 100.f;
    wideCam->clearFlags = CameraClearFlags::SolidColor;
    wideCam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);
    if (withClose) {
      auto* closeGo = GameObject::Create("Close");
      closeGo->transform()->setPosition(Vec3(0.f, 5.f, -3.f));
      closeGo->transform()->setRotation(EulerToQuat(Vec3(55.f, 0.f, 0.f)));
      closeCam = closeGo->AddComponent<Camera>();
      closeCam->farClipPlane = 9.f;
      closeCam->depth = -1.f;
      closeCam->targetTexture = std::make_shared<RenderTexture>(64, 64);
    }

    VideoService& video = rt.services().Add<VideoService>();
    VideoOptions o = testsupport::HiddenWindow(kW, kH);
    std::string error;
    EXPECT_TRUE(video.Open(o, error)) << error;
    if (video.isOpen()) renderer = dynamic_cast<GlRenderer*>(GraphicsDevice::current());
  }

  std::vector<uint8_t> Screen() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!GraphicsDevice::current()->ReadScreen(rgba, w, h) || w != kW || h != kH) rgba.clear();
    return rgba;
  }
};

}  // namespace

TEST(ShadowMapSize, AlternatingCamerasShareOneMapOfTheLargestSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<uint8_t> alonePicture;
  int aloneW = 0, aloneH = 0;
  {
    Shadowed alone(false);
    ASSERT_NE(alone.renderer, nullptr);
    for (int i = 0; i < 3; ++i) alone.rt.Frame(1.0 / 60.0);
    alonePicture = alone.Screen();
    aloneW = alone.renderer->shadowMapWidth();
    aloneH = alone.renderer->shadowMapHeight();
  }
  ASSERT_FALSE(alonePicture.empty());
  // The block's shadow lies on the lit patch: the picture holds both.
  int lit = 0, dark = 0;
  for (size_t i = 0; i < alonePicture.size(); i += 4) {
    if (alonePicture[i + 1] > 95) ++lit;
    if (alonePicture[i + 1] > 8 && alonePicture[i + 1] < 85) ++dark;
  }
  EXPECT_GT(lit, 1000);
  EXPECT_GT(dark, 40);

  Shadowed both(true);
  ASSERT_NE(both.renderer, nullptr);
  both.rt.Frame(1.0 / 60.0);
  const int made = both.renderer->shadowMapAllocations();
  for (int i = 0; i < 10; ++i) both.rt.Frame(1.0 / 60.0);
  EXPECT_EQ(both.renderer->shadowMapAllocations(), made) << "the map was remade while the two cameras alternated";
  const int bothW = both.renderer->shadowMapWidth(), bothH = both.renderer->shadowMapHeight();
  ASSERT_TRUE(bothW > aloneW || bothH > aloneH) << "the close camera should need a larger map: " << bothW << "x" << bothH;
  EXPECT_GE(bothW, aloneW);
  EXPECT_GE(bothH, aloneH);

  // The wide camera's shadows read from its corner of the larger map: the same picture.
  const std::vector<uint8_t> sharedPicture = both.Screen();
  ASSERT_EQ(sharedPicture.size(), alonePicture.size());
  int differing = 0;
  for (size_t i = 0; i < sharedPicture.size(); ++i)
    if (std::abs(int(sharedPicture[i]) - int(alonePicture[i])) > 6) ++differing;
  EXPECT_LT(differing, 20) << differing << " channel values moved";

  // Without the close camera the map shrinks back, once, after a while.
  both.closeCam->setEnabled(false);
  for (int i = 0; i < GlRenderer::kShadowShrinkFrames + 2; ++i) both.rt.Frame(1.0 / 60.0);
  EXPECT_EQ(both.renderer->shadowMapWidth(), aloneW);
  EXPECT_EQ(both.renderer->shadowMapHeight(), aloneH);
  EXPECT_EQ(both.renderer->shadowMapAllocations(), made + 1);
}
