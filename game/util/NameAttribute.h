#pragma once
#include <string>

#include "game/util/FieldAttribute.h"

namespace game {

// The label shown instead of the field's own name.
class NameAttribute : public FieldAttribute {
 public:
  explicit NameAttribute(std::string customName) : name(std::move(customName)) {}
  std::string name;
  void ApplyTo(engine::FieldAnnotations& a) const override { a.label = name; }
};

}  // namespace game
