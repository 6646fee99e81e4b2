#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace game {

// Keeps a HUD group at the left or right edge of an orthographic camera's view (margin
// in world units), so the buttons sit under the thumbs on a wide screen and a narrow one.
class RunnerEdgePin : public engine::Component {
  TILTRUN_COMPONENT(RunnerEdgePin)
 public:
  engine::Handle<engine::Camera> camera;
  int side = 1;  // -1 left, 1 right
  float margin = 1.f;

 protected:
  void LateUpdate() override;
};

}  // namespace game
