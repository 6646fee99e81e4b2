#pragma once
#include <string>

#include "game/util/FieldAttribute.h"

namespace game {

// A method of the same component to call after the field is edited; with
// `selfParamter` the field's new value is its argument.
class OnValueChangeAttribute : public FieldAttribute {
 public:
  OnValueChangeAttribute(std::string method, bool useYourselfAsParameter)
      : methodName(std::move(method)), selfParamter(useYourselfAsParameter) {}
  std::string methodName;
  bool selfParamter;
  void ApplyTo(engine::FieldAnnotations& a) const override {
    a.onChange = methodName;
    a.onChangePassesValue = selfParamter;
  }
};

}  // namespace game
