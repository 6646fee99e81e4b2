#pragma once
#include "engine/core/Component.h"

namespace engine {

// Beside a camera: after the scene, the camera draws the flares of the lights that carry
// one (Light::flareBrightness above 0) where their source is in view and not hidden.
class FlareLayer : public Component {
  TILTRUN_COMPONENT(FlareLayer)
 public:
  // The enabled flare layer of this camera's object, or null.
  static const FlareLayer* Of(const Component& camera);

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
