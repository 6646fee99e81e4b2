/*
 * Merges one set of field annotations into another: values that are set overwrite, unset ones
 * leave the target alone, and flags can only be turned on.
 */
#include "game/util/Annotate.h"

namespace game::detail {

void MergeAnnotations(engine::FieldAnnotations& out, const engine::FieldAnnotations& in) {
  if (!in.label.empty()) out.label = in.label;
  if (!in.tooltip.empty()) out.tooltip = in.tooltip;
  if (!in.header.empty()) out.header = in.header;
  if (in.space != 0) out.space = in.space;
  if (!in.onChange.empty()) {
    // Copied as a pair, so the flag always belongs to the callback in force.
    out.onChange = in.onChange;
    out.onChangePassesValue = in.onChangePassesValue;
  }
  out.readOnly = out.readOnly || in.readOnly;
  out.flags = out.flags || in.flags;
  out.onlyInPlayMode = out.onlyInPlayMode || in.onlyInPlayMode;
  for (const auto& [k, v] : in.extra) out.extra[k] = v;
}

}  // namespace game::detail
