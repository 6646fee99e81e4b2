#pragma once
// The video options the pixel tests draw with: a hidden window of the size given, no
// vertical sync, no multisampling, the shipped shaders.
#include <string>

#include "engine/platform/VideoService.h"

namespace testsupport {

inline engine::VideoOptions HiddenWindow(int width, int height) {
  engine::VideoOptions o;
  o.window.width = width;
  o.window.height = height;
  o.window.hidden = true;
  o.window.vsync = false;
  o.window.msaaSamples = 0;
  o.shaderDir = std::string(TILTRUN_SOURCE_DIR) + "/assets/shaders";
  return o;
}

}  // namespace testsupport
