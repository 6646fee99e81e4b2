#pragma once
#include <optional>

#include "editor/InspectorRows.h"

namespace editor {

// Draws one inspector row with Dear ImGui (inside a frame). Returns the new value when
// the user changed it this frame; a read-only row is shown and never returns one.
std::optional<engine::Value> DrawRow(const InspectorRow& row, const engine::Value& value, bool editable);

}  // namespace editor
