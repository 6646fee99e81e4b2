#pragma once
#include "engine/data/TypeInfo.h"

namespace game {

// Shows a property (not a field) in the editor; read-only unless it can be edited, and
// optionally only while playing.
//   .Property("canControl", &BallController::canControl, &BallController::setCanControl, ExposeAttribute())
class ExposeAttribute {
 public:
  ExposeAttribute() = default;
  explicit ExposeAttribute(bool canEdit) : readOnly(!canEdit) {}
  ExposeAttribute(bool canEdit, bool onlyPlaymode) : readOnly(!canEdit), onlyInPlayMode(onlyPlaymode) {}

  bool readOnly = true;
  bool onlyInPlayMode = false;

  void ApplyTo(engine::FieldAnnotations& a) const {
    a.readOnly = readOnly;
    a.onlyInPlayMode = onlyInPlayMode;
    a.extra["exposed"] = "true";
  }
  operator engine::FieldAnnotations() const {
    engine::FieldAnnotations a;
    ApplyTo(a);
    return a;
  }
};

}  // namespace game
