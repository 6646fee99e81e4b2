#pragma once
#include "engine/data/TypeInfo.h"
// One include for components that annotate their fields.
#include "game/util/EnumFlagsAttribute.h"
#include "game/util/ExposeAttribute.h"
#include "game/util/NameAttribute.h"
#include "game/util/OnValueChangeAttribute.h"
#include "game/util/ReadOnlyAttribute.h"

namespace game {

namespace detail {
// Plain engine annotations (tooltip, header, spacing): what they set is kept.
void MergeAnnotations(engine::FieldAnnotations& out, const engine::FieldAnnotations& in);
template <class A>
void AddAnnotation(engine::FieldAnnotations& out, const A& a) {
  if constexpr (requires { a.ApplyTo(out); })
    a.ApplyTo(out);
  else
    MergeAnnotations(out, a);
}
}  // namespace detail

// Several annotations on one field or property, applied in the order written.
template <class... A>
engine::FieldAnnotations Annotate(const A&... parts) {
  engine::FieldAnnotations out;
  (detail::AddAnnotation(out, parts), ...);
  return out;
}

}  // namespace game
