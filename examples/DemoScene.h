#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Runtime;
}

namespace examples {

// A small lit scene for checking the renderer by eye and for measuring it (the render
// benchmark): a floor, a ramp, a few shapes, a ball, a sun with soft shadows, fog and a
// caption. Not part of the game.
class DemoScene {
 public:
  static constexpr const char* kName = "Demo";
  static void Build();
  // Makes "Demo" loadable by name in that runtime (and registers DemoSpinner).
  static void Register(engine::Runtime& runtime);
  // DemoSpinner in the reflection registry; safe to call again.
  static void RegisterTypes();
};

// Turns its object slowly and draws the demo's caption and panel on the 2D canvas.
class DemoSpinner : public engine::Component {
  TILTRUN_COMPONENT(DemoSpinner)
 public:
  float degreesPerSecond = 30.f;
  bool drawCaption = false;

 protected:
  void Update() override;
  void LateUpdate() override;
};

}  // namespace examples
