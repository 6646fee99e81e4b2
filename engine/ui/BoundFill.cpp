/*
 * Maps a published number to an image's fill amount, with Validate rejecting settings that Apply
 * could not use.
 */
#include "engine/ui/BoundFill.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {
}

bool BoundFill::Validate() {
  if (!target) target = GetComponent<Image>();
  if (!target) {
    Log::Error("BoundFill: field \"target\" is empty and the object has no Image", this);
    return false;
  }
  // Equal bounds would make Apply divide by zero.
  if (maxValue == minValue) {
    Log::Error("BoundFill: fields \"minValue\" and \"maxValue\" are equal", this);
    return false;
  }
  return true;
}

void BoundFill::Apply(const Value& value) {
  Image* image = target.get();
  if (!image || !value.is_number()) return;
  // A range of 0 to 60 turns 15 into 0.25, and a reversed range of 60 to 0 turns it into 0.75.
  image->fillAmount = std::clamp((value.get<float>() - minValue) / (maxValue - minValue), 0.f, 1.f);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundFillTypes() {
  Register<BoundFill>("BoundFill", "BoundView")
                 .Field("target", &BoundFill::target)
                 .Field("minValue", &BoundFill::minValue)
                 .Field("maxValue", &BoundFill::maxValue);
}

}  // namespace engine
