// Colours go to linear light for shading and back for the screen: an unlit colour must
// come out as it went in, within a level of 255, from the darkest greys to white (the
// way back is an approximation of the 1/2.2 power).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

TEST(ColorRoundTrip, UnlitColoursComeOutAsTheyWentIn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Runtime rt;
  RenderSettings::setFog(false);
  const float levels[] = {3.f, 12.f, 40.f, 90.f, 128.f, 170.f, 220.f, 255.f};
  constexpr int kCount = 8;
  for (int i = 0; i < kCount; ++i) {
    auto* go = GameObject::Create("Swatch");
    go->transform()->setPosition(Vec3(-7.f + 2.f * static_cast<float>(i), 0.f, 0.f));
    go->transform()->setLocalScale(Vec3(1.8f, 1.8f, 0.1f));
    go->AddComponent<MeshFilter>()->meshName = "Cube";
    auto m = std::make_shared<Material>("Unlit");
    const float v = levels[i] / 255.f;
    m->setColor(Color(v, v * 0.5f, 1.f - v, 1.f));
    go->AddComponent<MeshRenderer>()->setSharedMaterial(m);
  }
  auto* camGo = GameObject::Create("Main");
  camGo->transform()->setPosition(Vec3(0.f, 0.f, -10.f));
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 2.f;
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);
  VideoService& video = rt.services().Add<VideoService>();
  VideoOptions o = testsupport::HiddenWindow(256, 64);
  std::string error;
  ASSERT_TRUE(video.Open(o, error)) << error;
  rt.Frame(1.0 / 60.0);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(GraphicsDevice::current()->ReadScreen(px, w, h));
  for (int i = 0; i < kCount; ++i) {
    // Swatch i spans x -7.9 + 2i .. -6.1 + 2i of the 16 m wide view.
    const int x = static_cast<int>((static_cast<float>(i) * 2.f + 1.f) / 16.f * static_cast<float>(w));
    const uint8_t* p = &px[(static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    const float v = levels[i];
    const float want[3] = {v, std::round(v * 0.5f), 255.f - v};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(p[c], want[c], 1.01f) << "level " << v << " channel " << c;
  }
}

}  // namespace
