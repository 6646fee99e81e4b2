#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Button;

// Calls a command of a model by name when its button is clicked ("Retry", "Open",
// "SetControllerType" with the argument "tilt").
class BoundButton final : public Component {
  TILTRUN_COMPONENT(BoundButton)
 public:
  Handle<Component> source;
  std::string command;
  Value argument;         // passed to a command that takes one
  Handle<Button> target;  // the Button on this object when unset

  // Runs the command now (what a click does).
  void Invoke();

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Transient<Handle<Button>> m_listening;
};

}  // namespace engine
