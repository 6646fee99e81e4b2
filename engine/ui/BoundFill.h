#pragma once
#include "engine/ui/BoundView.h"

namespace engine {

class Image;

// Drives an image's fill amount from a published number mapped from [minValue, maxValue]
// to [0, 1] (a clock running down, a loading bar).
class BoundFill final : public BoundView {
  TILTRUN_COMPONENT(BoundFill)
 public:
  Handle<Image> target;  // the Image on this object when unset
  float minValue = 0.f;
  float maxValue = 1.f;

 protected:
  void Apply(const Value& value) override;
  bool Validate() override;
};

}  // namespace engine
