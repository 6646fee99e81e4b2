#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Runtime;

// A small lit scene for checking the renderer by eye and for measuring it: a floor,
// a ramp, a few shapes, a ball, a sun with soft shadows, fog and a caption.
class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  static void Build();
  // Makes "Demo" loadable by name (--scene Demo).
  static void Register(Runtime& runtime);
};

// Turns its object slowly and draws the demo's caption and panel on the 2D canvas.
class DemoSpinner : public Component {
  TILTRUN_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 30.f;
  bool drawCaption = false;

 protected:
  void Update() override;
  void LateUpdate() override;
};

}  // namespace engine
