#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Drifts the renderer's own material colour from one random opaque colour to the next,
// `cycleSpeed` transitions a second; each transition starts from the colour shown.
class ColorCycle : public engine::Component {
  TILTRUN_COMPONENT(ColorCycle)
 public:
  float cycleSpeed = 1.f;

  float timer() const { return m_timer; }
  engine::Color currentColor() const { return m_currentColor; }
  engine::Color newColor() const { return m_newColor; }

 protected:
  void Start() override;
  void Update() override;

 private:
  static engine::Color RandomOpaque();
  float m_timer = 0.f;
  engine::Color m_currentColor{0.f};
  engine::Color m_newColor{0.f};
};

}  // namespace game
