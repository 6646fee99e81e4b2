#pragma once
#include "engine/ui/BoundView.h"

namespace engine {

class Slider;

// A slider bound both ways: the published member moves the slider; moving the slider
// writes the value back through the property (or one-argument command) named `setter`,
// which is `member` when empty.
class BoundSlider final : public BoundView {
  TILTRUN_COMPONENT(BoundSlider)
 public:
  std::string setter;
  Handle<Slider> target;  // the Slider on this object when unset

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Apply(const Value& value) override;
  bool Validate() override;

 private:
  void Slider_OnValueChanged(float value);
  Transient<Handle<Slider>> m_listening;
  bool m_applying = false;
};

}  // namespace engine
