#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Scales a screen-space canvas so a layout made for one reference resolution holds on
// other screens: phones in portrait and landscape, desktop windows.
class CanvasScaler final : public Component {
  TILTRUN_COMPONENT(CanvasScaler)
 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  // ConstantPixelSize: UI units per screen pixel.
  float scaleFactor = 1.f;
  Vec2 referenceResolution{1280.f, 720.f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width, 1 the height; in between blends them on a log scale, so a
  // screen twice as wide and half as tall keeps scale 1 at 0.5.
  float matchWidthOrHeight = 0.5f;

  float ScaleFor(Vec2 screenSize) const;
  static float ComputeScale(Vec2 screenSize, Vec2 reference, ScreenMatchMode mode, float match);

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
