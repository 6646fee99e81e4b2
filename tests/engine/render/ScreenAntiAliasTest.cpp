// The quality setting's anti-aliasing, drawn by the real GL renderer offscreen: a flat
// white square turned 20 degrees over black leaves only pure pixels along its edges when
// nothing smooths them, and partly covered edge pixels at both low (the FXAA pass) and
// high (4 samples, resolved) without the window itself multisampling; the same in a
// GLES 3.0 context, the browser's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/VideoService.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlApi.h"
#include "tests/support/HiddenWindow.h"

using namespace engine;

namespace {

constexpr int kW = 160, kH = 120;

struct Result {
  bool drawn = false;
  int partial = 0;       // edge pixels between background and square
  int inside = 0;        // pixels of the square's own colour
  int windowSamples = -1;
};

// `quality` -1: --msaa 0 given (no anti-aliasing at all), else the stored setting.
// `gles`: a GLES 3.0 context, as the browser's WebGL 2 gives.
Result Draw(int quality, bool gles = false) {
  Runtime rt;
  if (quality >= 0) RenderQuality::setLevel(quality);
  auto* square = GameObject::Create("Square");
  square->AddComponent<MeshFilter>()->meshName = "Cube";
  square->transform()->setRotation(EulerToQuat(Vec3(0.f, 0.f, 20.f)));
  auto white = std::make_shared<Material>("Unlit");
  white->setColor(Color(1.f, 1.f, 1.f, 1.f));
  square->AddComponent<MeshRenderer>()->setSharedMaterial(white);
  auto* camGo = GameObject::Create("Main");
  camGo->tag = "MainCamera";
  camGo->transform()->setPosition(Vec3(0.f, 0.f, -4.f));
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color(0.f, 0.f, 0.f, 1.f);

  VideoService& video = rt.services().Add<VideoService>();
  VideoOptions o = testsupport::HiddenWindow(kW, kH);
  o.window.preferGles = gles;
  o.qualityAntiAliasing = quality >= 0;
  std::string error;
  Result r;
  EXPECT_TRUE(video.Open(o, error)) << error;
  if (!video.isOpen()) return r;
  rt.Frame(1.0 / 60.0);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  r.drawn = GraphicsDevice::current()->ReadScreen(rgba, w, h) && w == kW && h == kH;
  GLint samples = -1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &samples);
  r.windowSamples = samples;
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const int g = rgba[i + 1];
    if (g > 24 && g < 232) ++r.partial;
    if (g >= 250) ++r.inside;
  }
  PlayerPrefs::DeleteKey(RenderQuality::kKey);
  return r;
}

}  // namespace

TEST(ScreenAntiAlias, LowAndHighSmoothEdgesThatPlainDrawingLeavesHard) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const Result plain = Draw(-1);
  ASSERT_TRUE(plain.drawn);
  ASSERT_GT(plain.inside, 500);  // the square is on screen
  EXPECT_LT(plain.partial, 10) << plain.partial;
  struct Case {
    int quality;
    bool gles;
    const char* name;
  } cases[] = {{RenderQuality::Low, false, "low"}, {RenderQuality::High, false, "high"}, {RenderQuality::Low, true, "low, GLES"},
               {RenderQuality::High, true, "high, GLES"}};
  for (const Case& c : cases) {
    const Result r = Draw(c.quality, c.gles);
    ASSERT_TRUE(r.drawn) << c.name;
    // The square's edges are some 200 pixels long: most of them get a blended pixel.
    EXPECT_GT(r.partial, 60) << c.name << " " << r.partial;
    EXPECT_NEAR(r.inside, plain.inside, plain.inside / 5) << c.name << " " << r.inside;  // smoothing, not blurring
    EXPECT_EQ(r.windowSamples, 0) << c.name;  // the window holds no samples of its own
  }
}

TEST(RenderQuality, SoftwareRenderersStartLowAndStoredChoicesWin) {
  Runtime rt;
  struct Case {
    const char* renderer;
    RenderQuality::Level expected;
  } cases[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Low},
               {"softpipe", RenderQuality::Low},
               {"Google SwiftShader", RenderQuality::Low},
               {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", RenderQuality::Low},
               {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RenderQuality::High},
               {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", RenderQuality::High},
               {"Adreno (TM) 640", RenderQuality::High},
               {"", RenderQuality::High}};
  const std::string before = RenderQuality::renderer();
  PlayerPrefs::DeleteKey(RenderQuality::kKey);
  for (const Case& c : cases) {
    EXPECT_EQ(RenderQuality::DefaultFor(c.renderer), c.expected) << c.renderer;
    RenderQuality::setRenderer(c.renderer);
    EXPECT_EQ(RenderQuality::level(), c.expected) << c.renderer;
    EXPECT_FALSE(RenderQuality::stored());
  }
  RenderQuality::setRenderer("llvmpipe");
  RenderQuality::setLevel(RenderQuality::High);
  EXPECT_EQ(RenderQuality::level(), RenderQuality::High);
  EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), 1);
  // A damaged value reads as the renderer's default.
  for (int damaged : {2, -1, 99}) {
    PlayerPrefs::SetInt(RenderQuality::kKey, damaged);
    EXPECT_EQ(RenderQuality::level(), RenderQuality::Low) << damaged;
    EXPECT_FALSE(RenderQuality::stored()) << damaged;
  }
  PlayerPrefs::DeleteKey(RenderQuality::kKey);
  RenderQuality::setRenderer(before);
}
