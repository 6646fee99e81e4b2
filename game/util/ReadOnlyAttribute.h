#pragma once
#include "game/util/FieldAttribute.h"

namespace game {

// Shown, not editable.
class ReadOnlyAttribute : public FieldAttribute {
 public:
  void ApplyTo(engine::FieldAnnotations& a) const override { a.readOnly = true; }
};

}  // namespace game
