/*
 * Computes how many screen pixels one UI unit covers, either as a fixed factor or from the screen
 * size against a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeInfo.h"

namespace engine {

namespace {
}

float CanvasScaler::ComputeScale(Vec2 screen, Vec2 reference, ScreenMatchMode mode, float match) {
  // Keeps zero and negative sizes out of the divisions and logarithms below.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.f;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  switch (mode) {
    case ScreenMatchMode::Expand:
      // The smaller ratio keeps the whole reference area on screen: 1600 x 600 against 800 x 600
      // gives 1, where Shrink gives 2.
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = std::clamp(match, 0.f, 1.f);
      // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
      // give 1, where a plain average would give 1.25.
      float logScale = std::log2(sx) * (1.f - m) + std::log2(sy) * m;
      return std::exp2(logScale);
    }
  }
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
  // A factor of zero or less falls back to 1, because Canvas divides by the result.
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  return ComputeScale(screenSize, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCanvasScalerTypes() {
  RegisterEnum<CanvasScaler::ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
  RegisterEnum<CanvasScaler::ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
  Register<CanvasScaler>("CanvasScaler", "Component")
                 .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
                 .Field("scaleFactor", &CanvasScaler::scaleFactor)
                 .Field("referenceResolution", &CanvasScaler::referenceResolution)
                 .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
                 .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
