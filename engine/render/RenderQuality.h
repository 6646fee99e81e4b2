#pragma once
#include <string>

namespace engine {

// How the screen is anti-aliased, stored under "quality" (0 low, 1 high). Low draws
// without multisampling and smooths edges with one post-process pass (FXAA-class);
// high multisamples 4 times. Without a stored choice the renderer decides: a software
// rasteriser pays for every sample, so it starts at low, a graphics card at high.
// Damaged values read as the renderer's default.
class RenderQuality {
 public:
  enum Level { Low = 0, High = 1 };
  static constexpr const char* kKey = "quality";
  static constexpr int kHighSamples = 4;

  static Level level();
  static void setLevel(int level);
  // Whether a choice is stored (else level() is the renderer's default).
  static bool stored();
  // Low for a software GL_RENDERER (llvmpipe, softpipe, SwiftShader), else High.
  static Level DefaultFor(const std::string& glRenderer);
  // The GL_RENDERER of the renderer in use ("" before one exists: High).
  static void setRenderer(const std::string& glRenderer);
  static const std::string& renderer();
};

}  // namespace engine
