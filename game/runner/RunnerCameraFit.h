#pragma once
#include "engine/core/Component.h"

namespace game {

// Sizes its orthographic camera so a box of width x height world units stays in view
// on any screen: a phone held upright gets a taller view rather than a cropped menu.
class RunnerCameraFit : public engine::Component {
  TILTRUN_COMPONENT(RunnerCameraFit)
 public:
  float width = 7.4f;
  float height = 12.f;
  static float SizeFor(float width, float height, float aspect);

 protected:
  void LateUpdate() override;
};

}  // namespace game
