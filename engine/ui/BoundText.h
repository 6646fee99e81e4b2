#pragma once
#include "engine/ui/BoundView.h"

namespace engine {

class Text;

// Shows a published member in a Text through a format pattern ("{0}", "{0:00}", "Time {0:0.0}").
class BoundText final : public BoundView {
  TILTRUN_COMPONENT(BoundText)
 public:
  std::string format = "{0}";
  Handle<Text> target;  // the Text on this object when unset

 protected:
  void Apply(const Value& value) override;
  bool Validate() override;
};

}  // namespace engine
