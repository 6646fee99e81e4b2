#pragma once
#include <optional>
#include <string>
#include <vector>

#include "editor/InspectorRows.h"

namespace editor {

// Draws one inspector row with Dear ImGui (inside a frame). Returns the new value when
// the user changed it this frame; a read-only row is shown and never returns one.
// The object paths a reference row offers in its picker (the open scene's objects).
void SetReferenceCandidates(std::vector<std::string> paths);

std::optional<engine::Value> DrawRow(const InspectorRow& row, const engine::Value& value, bool editable);

}  // namespace editor
