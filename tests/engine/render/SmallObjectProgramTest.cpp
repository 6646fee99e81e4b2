// A variant of the standard shader that little of the screen wants is not built: the
// small ball borrows the fullest program of its kind, one whatever number of lights
// reaches it, the spare light slots black, so it looks as it does with a program made
// for its own count. Close up, it gets its own.
#include <gtest/gtest.h>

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
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderer.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 240;

// A ball well away from the camera, the sun, and three point lights round it; the
// first `lit` of them on.
struct Ball {
  Runtime rt;
  GlRenderer* renderer = nullptr;
  std::vector<Light*> lamps;
  Transform* eye = nullptr;

  Ball() {
    auto grey = std::make_shared<Material>("Standard");
    grey->setColor(Color(0.5f, 0.5f, 0.5f, 1.f));
    auto* ball = GameObject::Create("Ball");
    ball->AddComponent<MeshFilter>()->meshName = "Sphere";
    ball->AddComponent<MeshRenderer>()->setSharedMaterial(grey);
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->setRotation(EulerToQuat(Vec3(50.f, 30.f, 0.f)));
    sun->intensity = 0.3f;
    const Vec3 at[] = {{-1.2f, 0.6f, -1.f}, {1.2f, 0.8f, -1.f}, {0.f, -1.2f, -1.2f}};
    const Color colour[] = {{1.f, 0.3f, 0.2f, 1.f}, {0.2f, 1.f, 0.3f, 1.f}, {0.3f, 0.3f, 1.f, 1.f}};
    for (int i = 0; i < 3; ++i) {
      auto* lamp = GameObject::Create("Lamp" + std::to_string(i))->AddComponent<Light>();
      lamp->type = LightType::Point;
      lamp->transform()->setPosition(at[i]);
      lamp->color = colour[i];
      lamp->intensity = 2.f;
      lamp->range = 4.f;
      lamps.push_back(lamp);
    }
    auto* camGo = GameObject::Create("Main");
    camGo->tag = "MainCamera";
    eye = camGo->transform();
    eye->setPosition(Vec3(0.f, 0.f, -8.f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);

    VideoService& video = rt.services().Add<VideoService>();
    VideoOptions o = testsupport::HiddenWindow(kW, kH);
    std::string error;
    EXPECT_TRUE(video.Open(o, error)) << error;
    if (video.isOpen()) renderer = dynamic_cast<GlRenderer*>(GraphicsDevice::current());
  }

  std::vector<uint8_t> Draw(int lit) {
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->setEnabled(static_cast<int>(i) < lit);
    rt.Frame(1.0 / 60.0);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!GraphicsDevice::current()->ReadScreen(rgba, w, h) || w != kW || h != kH) rgba.clear();
    return rgba;
  }
};

int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int by) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (std::abs(int(a[i]) - int(b[i])) > by) ++n;
  return n;
}

}  // namespace

TEST(SmallObjectProgram, OneProgramForEveryCountOfLightsAndTheSamePicture) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<uint8_t> own[2];  // no lamp and one, each with a program of as many slots
  {
    Ball exact;
    ASSERT_NE(exact.renderer, nullptr);
    RenderSettings::setPixelLightCount(0);
    own[0] = exact.Draw(0);
    RenderSettings::setPixelLightCount(1);
    own[1] = exact.Draw(1);
  }
  Ball ball;
  ASSERT_NE(ball.renderer, nullptr);
  RenderSettings::setPixelLightCount(4);
  // Three lamps first, so the spare slots of what follows once held lights.
  const std::vector<uint8_t> three = ball.Draw(3);
  const size_t programs = ball.renderer->standardPrograms();
  const std::vector<uint8_t> one = ball.Draw(1), none = ball.Draw(0);
  EXPECT_EQ(ball.renderer->standardPrograms(), programs) << "the ball built a program for another count of lights";

  ASSERT_FALSE(own[1].empty());
  EXPECT_GT(Differing(own[1], own[0], 8), 100) << "the lamp should light the ball";
  EXPECT_GT(Differing(three, own[1], 8), 100) << "three lamps should light it more";
  EXPECT_LE(Differing(one, own[1], 1), 4) << "one lamp in four slots should look as one lamp in one";
  EXPECT_LE(Differing(none, own[0], 1), 4) << "no lamp in four slots should look as none";

  // Filling the screen, the ball is worth a program of its own.
  ball.eye->setPosition(Vec3(0.f, 0.f, -2.f));
  ball.Draw(1);
  EXPECT_EQ(ball.renderer->standardPrograms(), programs + 1);
}
