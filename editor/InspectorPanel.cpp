/*
 * Draws inspector values as ImGui widgets. DrawRow picks a widget by the row's kind and returns a
 * new JSON value in a frame where the user changed it, otherwise nothing; the value passed in is
 * not modified, so storing the result is up to the caller. Lists go through DrawList, which calls
 * DrawRow again per element. SetReferenceCandidates has to run before the rows are drawn, because
 * the reference picker offers the paths it stored.
 */
#include "editor/InspectorPanel.h"

#include <cstring>

#include <imgui.h>

namespace editor {

using engine::Value;

namespace {
// Reads a missing or non-numeric entry as 0, so a short or malformed array still gives the widget
// a number.
float Num(const Value& v, size_t i) { return v.is_array() && i < v.size() && v[i].is_number() ? v[i].get<float>() : 0.f; }

Value Floats(const float* f, int n) {
  Value a = Value::array();
  for (int i = 0; i < n; ++i) a.push_back(engine::FloatToJson(f[i]));
  return a;
}

// Accepts the forms a value may take: an integer, one name, or an array of names whose bits are
// combined. Names worth 1 and 4 give 5; an array entry that does not parse adds nothing.
long long EnumValue(const InspectorRow& row, const Value& v) {
  if (v.is_number_integer()) return v.get<long long>();
  long long out = 0;
  if (v.is_string() && row.enumInfo) row.enumInfo->Parse(v.get<std::string>(), out);
  if (v.is_array() && row.enumInfo)
    for (const Value& e : v) {
      long long bit = 0;
      if (e.is_string() && row.enumInfo->Parse(e.get<std::string>(), bit)) out |= bit;
    }
  return out;
}

void Header(const InspectorRow& row) {
  const auto& a = *row.annotations;
  if (a.space > 0) ImGui::Dummy(ImVec2(0, a.space));
  if (!a.header.empty()) {
    ImGui::Spacing();
    ImGui::TextDisabled("%s", a.header.c_str());
    ImGui::Separator();
  }
}

// The kind of one list element, from the value it holds.
RowKind ElementKind(const Value& v) {
  if (v.is_boolean()) return RowKind::Bool;
  // Comes before is_number, which is true for integers as well and would turn them into Float
  // rows.
  if (v.is_number_integer()) return RowKind::Int;
  if (v.is_number()) return RowKind::Float;
  if (v.is_string()) return RowKind::Text;
  if (v.is_object() && (v.contains("$ref") || v.contains("$template"))) return RowKind::Reference;
  if (v.is_array() && v.size() == 2 && v[0].is_number()) return RowKind::Vec2;
  if (v.is_array() && v.size() == 3 && v[0].is_number()) return RowKind::Vec3;
  // Four numbers are taken for a colour, as an element has no type information of its own here.
  if (v.is_array() && v.size() == 4 && v[0].is_number()) return RowKind::Color;
  return RowKind::Other;
}

// DrawRow reads through `annotations` without a null check, so list elements, which have none,
// point at this empty set.
const engine::FieldAnnotations kPlain{};
std::vector<std::string> g_candidates;  // one editor UI at a time draws rows

// A list: one row per element, a remove button each, and Add (a copy of the last).
std::optional<Value> DrawList(const InspectorRow& row, const Value& value, bool editable) {
  std::optional<Value> out;
  const Value list = value.is_array() ? value : Value::array();
  const std::string title = row.label + " (" + std::to_string(list.size()) + ")";
  // The ID is the fixed "##list" and the title is only text. Were the title the ID, going from
  // "(3)" to "(4)" would make it a new node and lose its open state. A closed node needs no
  // TreePop.
  if (!ImGui::TreeNode("##list", "%s", title.c_str())) return out;
  for (size_t i = 0; i < list.size(); ++i) {
    InspectorRow element;
    element.name = std::to_string(i);
    element.label = "[" + std::to_string(i) + "]";
    element.kind = ElementKind(list[i]);
    element.annotations = &kPlain;
    element.readOnly = row.readOnly;
    ImGui::PushID(static_cast<int>(i));
    if (editable && !row.readOnly) {
      if (ImGui::SmallButton("x")) {
        // Changes go into a copy while the loop keeps walking the unchanged list, so removing an
        // element does not shift the ones still to be drawn.
        Value next = list;
        next.erase(i);
        out = next;
      }
      ImGui::SameLine();
    }
    if (auto v = DrawRow(element, list[i], editable)) {
      Value next = list;
      next[i] = *v;
      out = next;
    }
    ImGui::PopID();
  }
  if (editable && !row.readOnly && ImGui::SmallButton("Add")) {
    Value next = list;
    // An empty list has no element to copy, so its first one is null.
    next.push_back(list.empty() ? Value() : list.back());
    out = next;
  }
  ImGui::TreePop();
  return out;
}
}  // namespace

void SetReferenceCandidates(std::vector<std::string> paths) { g_candidates = std::move(paths); }

std::optional<Value> DrawRow(const InspectorRow& row, const Value& value, bool editable) {
  Header(row);
  ImGui::PushID(row.name.c_str());
  // Covers both reasons for greying out, and the same flag decides the matching EndDisabled at the
  // end.
  const bool ro = row.readOnly || !editable;
  if (ro) ImGui::BeginDisabled();
  std::optional<Value> out;
  const char* label = row.label.c_str();
  RowKind kind = row.kind;
  if (kind == RowKind::Other) {  // properties: by the value they hold
    if (value.is_boolean()) kind = RowKind::Bool;
    else if (value.is_number_integer()) kind = RowKind::Int;
    else if (value.is_number()) kind = RowKind::Float;
    else if (value.is_string()) kind = RowKind::Text;
  }
  switch (kind) {
    case RowKind::Bool: {
      bool b = value.is_boolean() && value.get<bool>();
      if (ImGui::Checkbox(label, &b)) out = b;
      break;
    }
    case RowKind::Int: {
      int i = value.is_number() ? value.get<int>() : 0;
      // A range counts only when max is above min; with both equal the value is dragged without
      // limits.
      bool changed = row.max > row.min ? ImGui::SliderInt(label, &i, static_cast<int>(row.min), static_cast<int>(row.max))
                                       : ImGui::DragInt(label, &i);
      if (changed) out = i;
      break;
    }
    case RowKind::Float: {
      float f = value.is_number() ? value.get<float>() : 0.f;
      bool changed = row.max > row.min ? ImGui::SliderFloat(label, &f, row.min, row.max) : ImGui::DragFloat(label, &f, 0.05f);
      if (changed) out = engine::FloatToJson(f);
      break;
    }
    case RowKind::Vec2: {
      float f[2] = {Num(value, 0), Num(value, 1)};
      if (ImGui::DragFloat2(label, f, 0.05f)) out = Floats(f, 2);
      break;
    }
    case RowKind::Vec3: {
      float f[3] = {Num(value, 0), Num(value, 1), Num(value, 2)};
      if (ImGui::DragFloat3(label, f, 0.05f)) out = Floats(f, 3);
      break;
    }
    case RowKind::Color: {
      // A colour of three numbers gets alpha 1: [1, 0, 0] shows as opaque red and is written back
      // with four numbers once edited.
      float f[4] = {Num(value, 0), Num(value, 1), Num(value, 2), value.is_array() && value.size() > 3 ? Num(value, 3) : 1.f};
      if (ImGui::ColorEdit4(label, f)) out = Floats(f, 4);
      break;
    }
    case RowKind::Enum: {
      const long long cur = EnumValue(row, value);
      const std::string* name = row.enumInfo ? row.enumInfo->NameOf(cur) : nullptr;
      // A value without a name is shown as its number. Picking an entry writes the name, not the
      // number.
      const std::string shown = name ? *name : std::to_string(cur);
      if (ImGui::BeginCombo(label, shown.c_str())) {
        if (row.enumInfo)
          for (const auto& [n, v] : row.enumInfo->values)
            if (ImGui::Selectable(n.c_str(), v == cur)) out = n;
        ImGui::EndCombo();
      }
      break;
    }
    case RowKind::Flags: {
      const long long cur = EnumValue(row, value);
      ImGui::TextUnformatted(label);
      if (row.enumInfo)
        for (const auto& [n, v] : row.enumInfo->values) {
          // A zero entry has no bit to switch, and the test below would show it as ticked whatever
          // the value.
          if (v == 0) continue;
          bool on = (cur & v) == v;
          ImGui::SameLine();
          if (ImGui::Checkbox(n.c_str(), &on)) {
            // Ticking adds the entry's bits and unticking removes them; the result is written as
            // the names whose bits are all set. With A = 1, B = 2 and AB = 3, ticking B on a value
            // of 1 gives 3 and writes A, B and AB; unticking B then gives 1 and writes A.
            const long long next = on ? (cur | v) : (cur & ~v);
            Value names = Value::array();
            for (const auto& [m, w] : row.enumInfo->values)
              if (w != 0 && (next & w) == w) names.push_back(m);
            out = names;
          }
        }
      break;
    }
    case RowKind::Text: {
      char buf[256];
      const std::string s = value.is_string() ? value.get<std::string>() : "";
      std::strncpy(buf, s.c_str(), sizeof buf - 1);
      buf[sizeof buf - 1] = 0;
      if (ImGui::InputText(label, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) out = std::string(buf);
      break;
    }
    case RowKind::Reference: {
      // A picker: the reference as the file writes it; typing a path sets {"$ref": path}.
      std::string shown = value.is_null() ? "(none)"
                          : value.is_object() && value.contains("$ref") ? value["$ref"].get<std::string>()
                          : value.is_object() && value.contains("$template") ? "template " + value["$template"].get<std::string>()
                          : value.is_string() ? value.get<std::string>()
                                              : value.dump();
      char buf[256];
      std::strncpy(buf, shown.c_str(), sizeof buf - 1);
      buf[sizeof buf - 1] = 0;
      if (ImGui::InputText(label, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) {
        const std::string t = buf;
        // An emptied field or "(none)" clears the reference to null. A value that was a plain
        // string stays one; otherwise the text becomes a "$ref" object.
        out = t.empty() || t == "(none)" ? Value() : value.is_string() ? Value(t) : Value{{"$ref", t}};
      }
      // The picker: every object of the scene, filtered by what is typed.
      if (!ro && !value.is_string()) {
        ImGui::SameLine();
        if (ImGui::SmallButton("...")) ImGui::OpenPopup("pick");
        if (ImGui::BeginPopup("pick")) {
          // Static, so the typed filter survives from frame to frame; reference rows share it.
          static char filter[64] = "";
          ImGui::InputTextWithHint("##filter", "filter", filter, sizeof filter);
          if (ImGui::Selectable("(none)")) out = Value();
          int shownCount = 0;
          for (const std::string& c : g_candidates) {
            if (filter[0] && c.find(filter) == std::string::npos) continue;
            // Counts matches only, after the filter, and stops after 300 entries to keep the popup
            // short; typing more narrows the list down to the rest.
            if (++shownCount > 300) break;
            if (ImGui::Selectable(c.c_str())) out = Value{{"$ref", c}};
          }
          ImGui::EndPopup();
        }
      }
      // An object dragged from the hierarchy onto the row.
      if (!ro && ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* p = ImGui::AcceptDragDropPayload("node"))
          out = Value{{"$ref", std::string(static_cast<const char*>(p->Data))}};
        ImGui::EndDragDropTarget();
      }
      break;
    }
    case RowKind::List: {
      // Lifts the disabled state so the tree node can be clicked, then restores it for the
      // EndDisabled after the switch. The elements stay locked because DrawList passes `editable`
      // as false to their rows.
      if (ro) ImGui::EndDisabled();  // a read-only list still opens
      out = DrawList(row, value, editable && !ro);
      if (ro) ImGui::BeginDisabled();
      break;
    }
    case RowKind::Other: {
      const std::string s = value.dump();
      // Text over 60 characters is cut to 57 plus "...", 60 in total. The temporary string lives
      // until the call ends, so its c_str() stays valid for LabelText.
      ImGui::LabelText(label, "%s", s.size() > 60 ? (s.substr(0, 57) + "...").c_str() : s.c_str());
      break;
    }
  }
  if (ro) ImGui::EndDisabled();
  // Asks about the item drawn last. The flag is needed because ImGui otherwise reports a disabled
  // item as not hovered, and read-only rows would show no tooltip.
  if (!row.annotations->tooltip.empty() && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
    ImGui::SetTooltip("%s", row.annotations->tooltip.c_str());
  ImGui::PopID();
  return out;
}

}  // namespace editor
