/*
 * Turns a reflected type into the flat list of rows the inspector draws, fields first and then
 * properties. RowsOf takes a field's kind from KindOf and its slider range from Extra. Rows borrow
 * their annotations by pointer, so they must not outlive the type's info.
 */
#include "editor/InspectorRows.h"

#include "editor/SceneDocument.h"

namespace editor {

namespace {
// The first match wins: exact types, then registered enums, then the wording of expects, where a
// changed phrase would turn the row into Other. A Quat gets a Vec3 row.
RowKind KindOf(const engine::FieldInfo& f) {
  if (f.valueType == typeid(bool)) return RowKind::Bool;
  if (f.valueType == typeid(std::string)) return RowKind::Text;
  if (f.valueType == typeid(engine::Vec2)) return RowKind::Vec2;
  if (f.valueType == typeid(engine::Vec3) || f.valueType == typeid(engine::Quat)) return RowKind::Vec3;
  if (f.valueType == typeid(engine::Color)) return RowKind::Color;
  if (engine::EnumRegistry::Find(f.valueType)) return f.annotations.flags ? RowKind::Flags : RowKind::Enum;
  if (f.expects == "a number") return RowKind::Float;
  if (f.expects == "a whole number") return RowKind::Int;
  if (f.expects == "a list") return RowKind::List;
  if (SceneDocument::IsReference(f)) return RowKind::Reference;
  return RowKind::Other;
}

// Missing or unreadable text gives 0, so with neither key set max > min fails and the row asks for
// no slider.
float Extra(const engine::FieldAnnotations& a, const char* key) {
  auto it = a.extra.find(key);
  if (it == a.extra.end()) return 0;
  try {
    return std::stof(it->second);
  } catch (...) {
    return 0;
  }
}
}  // namespace

std::vector<InspectorRow> RowsOf(const engine::TypeInfo& type) {
  std::vector<InspectorRow> rows;
  for (const engine::FieldInfo* f : type.AllFields()) {
    InspectorRow r;
    r.name = f->name;
    r.label = f->annotations.label.empty() ? f->name : f->annotations.label;
    r.kind = KindOf(*f);
    r.annotations = &f->annotations;
    r.enumInfo = engine::EnumRegistry::Find(f->valueType);
    r.readOnly = f->annotations.readOnly;
    r.min = Extra(f->annotations, "min");
    r.max = Extra(f->annotations, "max");
    rows.push_back(std::move(r));
  }
  for (const engine::PropertyInfo* p : type.AllProperties()) {
    InspectorRow r;
    r.name = p->name;
    r.label = p->annotations.label.empty() ? p->name : p->annotations.label;
    r.kind = RowKind::Other;  // picked from the live value
    r.annotations = &p->annotations;
    r.isProperty = true;
    // A property with no setter can only be shown.
    r.readOnly = p->annotations.readOnly || !p->set;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace editor
