#pragma once
#include <string>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace editor {

enum class RowKind { Bool, Int, Float, Vec2, Vec3, Color, Enum, Flags, Text, Reference, List, Other };

// One line of the inspector: a field or a property with what its annotations ask for.
struct InspectorRow {
  std::string name;   // the member's own name (what files and edits use)
  std::string label;  // shown
  RowKind kind = RowKind::Other;
  const engine::FieldAnnotations* annotations = nullptr;
  const engine::EnumInfo* enumInfo = nullptr;  // Enum and Flags
  bool isProperty = false;
  bool readOnly = false;
  float min = 0, max = 0;  // a slider when max > min
};

// The rows of a type from the reflection registry, base members first; properties last
// (shown live, and only while playing when so annotated).
std::vector<InspectorRow> RowsOf(const engine::TypeInfo& type);

}  // namespace editor
