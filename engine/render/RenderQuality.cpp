/*
 * Chooses the anti-aliasing level: a valid stored preference wins, otherwise the renderer name
 * last passed to setRenderer decides.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <cctype>

#include "engine/data/PlayerPrefs.h"

namespace engine {

namespace {
std::string& RendererName() {
  static std::string name;
  return name;
}
}  // namespace

RenderQuality::Level RenderQuality::DefaultFor(const std::string& glRenderer) {
  std::string lower = glRenderer;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* soft : {"llvmpipe", "softpipe", "swiftshader"})
    if (lower.find(soft) != std::string::npos) return Low;
  return High;
}

RenderQuality::Level RenderQuality::level() {
  // The fallback -1 is no level, so a missing key and a stray value such as 7 both lead to the
  // renderer's default.
  const int v = PlayerPrefs::GetInt(kKey, -1);
  if (v == Low || v == High) return static_cast<Level>(v);
  return DefaultFor(RendererName());
}

bool RenderQuality::stored() {
  const int v = PlayerPrefs::GetInt(kKey, -1);
  return v == Low || v == High;
}

// Anything but 1 is stored as low, so setLevel(5) writes 0.
void RenderQuality::setLevel(int level) { PlayerPrefs::SetInt(kKey, level == High ? High : Low); }

void RenderQuality::setRenderer(const std::string& glRenderer) { RendererName() = glRenderer; }
const std::string& RenderQuality::renderer() { return RendererName(); }

}  // namespace engine
