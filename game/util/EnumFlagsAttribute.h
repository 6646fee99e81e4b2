#pragma once
#include "game/util/FieldAttribute.h"

namespace game {

// An enumeration field shown as a set of independent flags.
class EnumFlagsAttribute : public FieldAttribute {
 public:
  void ApplyTo(engine::FieldAnnotations& a) const override { a.flags = true; }
};

}  // namespace game
