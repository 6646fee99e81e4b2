#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class DepthOfField;
class Slider;
}

namespace game {

// A focus slider for the main camera's depth of field: on the first frame it takes
// the effect of the object tagged "MainCamera"; Focus moves the sharp plane to the
// slider's value (wire the slider's onValueChanged to the command "Focus").
class Sliders final : public engine::Component {
  TILTRUN_COMPONENT(Sliders)
 public:
  void Focus(const engine::Slider& slider);
  // The command form: the value a slider's onValueChanged passes.
  void SetFocus(float value);
  engine::DepthOfField* effect() const { return fmDof.get(); }

 protected:
  void Start() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  engine::Handle<engine::DepthOfField> fmDof;
  friend void RegisterSlidersTypes();
};

}  // namespace game
