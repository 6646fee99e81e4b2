// Lens flares drawn by the real GL renderer offscreen: a light that carries one shows a
// bright glow around it only for a camera with a flare layer, and not through a wall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

constexpr int kSize = 160;

// Sum of brightness in a square around the screen centre.
long Glow(bool layer, float flare, bool wall) {
  Runtime rt;
  auto* lamp = GameObject::Create("Lamp");
  lamp->transform()->setPosition(Vec3(0.f, 0.f, 6.f));
  auto* l = lamp->AddComponent<Light>();
  l->type = LightType::Point;
  l->color = Color(1.f, 0.9f, 0.6f, 1.f);
  l->flareBrightness = flare;
  if (wall) {
    auto* w = GameObject::Create("Wall");
    w->transform()->setPosition(Vec3(0.f, 0.f, 3.f));
    w->transform()->setLocalScale(Vec3(6.f, 6.f, 0.2f));
    w->AddComponent<MeshFilter>()->meshName = "Cube";
    auto black = std::make_shared<Material>("Unlit");
    black->setColor(Color(0.f, 0.f, 0.f, 1.f));
    w->AddComponent<MeshRenderer>()->setSharedMaterial(black);
  }
  auto* camGo = GameObject::Create("Main");
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);
  if (layer) camGo->AddComponent<FlareLayer>();
  VideoService& video = rt.services().Add<VideoService>();
  VideoOptions o = testsupport::HiddenWindow(kSize, kSize);
  std::string error;
  EXPECT_TRUE(video.Open(o, error)) << error;
  if (!video.isOpen()) return -1;
  rt.Frame(1.0 / 60.0);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(GraphicsDevice::current()->ReadScreen(px, w, h));
  long sum = 0;
  for (int y = kSize / 2 - 20; y < kSize / 2 + 20; ++y)
    for (int x = kSize / 2 - 20; x < kSize / 2 + 20; ++x) sum += px[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
  return sum;
}

}  // namespace

TEST(FlarePixels, OnlyWithAFlareLayerAndAFlareAndNotThroughWalls) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  struct Case {
    const char* name;
    bool layer;
    float flare;
    bool wall;
    bool glows;
  } cases[] = {
      {"layer and flare", true, 1.f, false, true},
      {"no flare layer on the camera", false, 1.f, false, false},
      {"light without a flare", true, 0.f, false, false},
      {"behind a wall", true, 1.f, true, false},
  };
  for (const Case& c : cases) {
    const long glow = Glow(c.layer, c.flare, c.wall);
    // A glow averages well over 20 of 255 across the square; a dark screen stays near 0.
    if (c.glows) EXPECT_GT(glow, 40L * 40L * 20L) << c.name;
    else EXPECT_LT(glow, 40L * 40L * 4L) << c.name;
  }
}
