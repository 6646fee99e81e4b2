#pragma once
#include "engine/core/Component.h"

namespace engine {

class Camera;

// A camera's depth-of-field post effect: what lies at `focusDistance` stays sharp,
// nearer and farther things blur like a thin lens of `focalLength` at f-number
// `aperture` on a 35 mm film frame (24 mm high). Put it on the camera's object; a
// disabled effect (or none) costs nothing: the camera then draws straight to its target.
// Meant for a camera that clears (Skybox or SolidColor): one stacked on another camera's
// picture (Depth, Nothing) would blur its own offscreen copy, not what lies beneath.
class DepthOfField final : public Component {
  TILTRUN_COMPONENT(DepthOfField)
 public:
  static constexpr float kFilmHeightMm = 24.f;

  float focusDistance = 10.f;  // metres (world units) from the camera
  float aperture = 5.6f;       // f-number: smaller opens the lens and blurs more
  float focalLength = 50.f;    // millimetres: longer blurs more
  // The largest blur radius, as a fraction of the view's height.
  float maxBlur = 0.02f;

  // The enabled effect on the camera's object, or null.
  static DepthOfField* For(const Camera& camera);

  // Blur radius in pixels of a point `depth` units in front of the camera, in a view
  // `viewHeight` pixels high. The draw pass computes the same in its shader.
  float BlurRadiusPixels(float depth, float viewHeight) const;
  // The thin-lens factor in pixels: radius = factor * |depth - focus| / depth, clamped.
  float LensFactorPixels(float viewHeight) const;

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
