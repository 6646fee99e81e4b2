#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/ControllerType.h"

namespace game {

class AnalogicController;
class KeyboardController;
class TiltController;

// Carried by a level scene: when the level starts, turns on the control scheme the
// player chose (and its on-screen elements) and turns the others off, so exactly one
// scheme moves the ball.
class ControlSchemeSelector : public engine::Component {
  TILTRUN_COMPONENT(ControlSchemeSelector)
 public:
  engine::Handle<KeyboardController> keyboard;
  engine::Handle<TiltController> tilt;
  engine::Handle<AnalogicController> analogic;
  // On-screen elements of each scheme (optional; the keyboard usually has none).
  engine::Handle<engine::GameObject> keyboardUI;
  engine::Handle<engine::GameObject> tiltUI;
  engine::Handle<engine::GameObject> analogicUI;

  // The scheme turned on (after the level started).
  ControllerType activeType() const { return m_active; }
  void Apply(ControllerType type);

  // The stored choice; without one (or with a damaged one), Analogic on phones and
  // Keyboard elsewhere.
  static ControllerType StoredControllerType();
  static ControllerType PlatformDefault();

 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  ControllerType m_active = ControllerType::Keyboard;
};

}  // namespace game
