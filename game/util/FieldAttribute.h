#pragma once
#include "engine/data/TypeInfo.h"

namespace game {

// Base of the annotations an editor draws on a field. The game never reads them; the
// registry keeps them with the field:
//   .Field("dragRange", &AnalogicController::dragRange, NameAttribute("Range"))
//   .Field("shadowRange", &AnalogicController::shadowRange,
//          Annotate(engine::FieldAnnotations{.tooltip = "..."}, NameAttribute("Range")))
class FieldAttribute {
 public:
  virtual ~FieldAttribute() = default;
  virtual void ApplyTo(engine::FieldAnnotations& annotations) const = 0;
  operator engine::FieldAnnotations() const {
    engine::FieldAnnotations a;
    ApplyTo(a);
    return a;
  }
};

}  // namespace game
