/*
 * Draws the editor's windows and turns clicks into calls on the session and its document. Widgets
 * are rebuilt from the document on each draw, or from the live components for values shown during
 * play, so little state is kept here: the drag in progress, two text buffers and the selection
 * last shown. Scene edits from the tool bar and hierarchy are offered only outside play. Failures
 * come back as error strings and go to the log through Report, where the log window shows them.
 */
#include "editor/EditorUi.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include <imgui.h>

#include "editor/InspectorPanel.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"

namespace editor {

using engine::Value;

void EditorUi::Report(const std::string& error) {
  if (!error.empty()) engine::Log::Error(error);
}

void EditorUi::Draw() {
  DrawToolbar();
  DrawHierarchy();
  // Upright screens keep the lower half for the scene view.
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  // On a 1000 x 2000 screen the inspector is 580 wide and 840 high; on 1280 x 720 it is 430 by
  // 520, starting at x = 840. FirstUseEver makes these starting values only, so a window the user
  // has moved stays where it was put.
  const bool upright = size.y > size.x;
  const float width = upright ? size.x * 0.58f : 430.f;
  ImGui::SetNextWindowPos(ImVec2(size.x - width - 10, 40), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width, upright ? size.y * 0.42f : size.y - 200), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) {
    ImGui::PushItemWidth(ImGui::GetWindowWidth() * 0.55f);
    DrawInspector();
    ImGui::PopItemWidth();
  }
  // ImGui wants End after each Begin, even when Begin returns false for a collapsed window, so it
  // stands outside the `if`.
  ImGui::End();
  DrawLog();
}

void EditorUi::DrawToolbar() {
  ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(ImGui::GetIO().DisplaySize.x, 34), ImGuiCond_Always);
  ImGui::Begin("##toolbar", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
  SceneDocument& d = m_s.document();
  // Read once, so the buttons and the status text of this frame agree even when a click below
  // changes the mode.
  const EditorMode mode = m_s.mode();
  if (mode == EditorMode::Edit) {
    if (ImGui::Button("Play")) m_s.Play();
  } else {
    if (ImGui::Button("Stop")) m_s.Stop();
    ImGui::SameLine();
    if (ImGui::Button(mode == EditorMode::Paused ? "Resume" : "Pause")) m_s.SetPaused(mode != EditorMode::Paused);
  }
  ImGui::SameLine();
  if (ImGui::Button("Step")) m_s.Step();
  ImGui::SameLine();
  // Undo, Redo, Save, Save as and Reload act on the document, while play shows a copy built from
  // it, so they are greyed out until Stop.
  ImGui::BeginDisabled(m_s.playing());
  if (ImGui::Button("Undo") && d.CanUndo()) d.Undo();
  ImGui::SameLine();
  if (ImGui::Button("Redo") && d.CanRedo()) d.Redo();
  ImGui::SameLine();
  if (ImGui::Button("Save")) {
    std::string error;
    if (d.Save(error))
      engine::Log::Info("Saved " + d.path());
    else
      Report(error);
  }
  ImGui::SameLine();
  ImGui::SetNextItemWidth(110);
  ImGui::InputTextWithHint("##saveas", "new scene name", m_saveName, sizeof m_saveName);
  ImGui::SameLine();
  if (ImGui::Button("Save as")) {
    std::string error;
    if (m_s.SaveAs(m_saveName, error))
      engine::Log::Info("Saved " + d.path());
    else
      Report(error);
  }
  ImGui::SameLine();
  if (ImGui::Button("Reload")) {
    std::string error;
    if (!d.Reload(error)) Report(error);
  }
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(m_s.playing());
  ImGui::Checkbox("Game UI", &m_s.showGameUi);
  ImGui::EndDisabled();
  ImGui::SameLine();
  // The star marks a document with unsaved changes. The text still shows the mode read at the top,
  // so a click on Play appears here one frame later.
  ImGui::Text("%s%s  %s%s", m_s.sceneName().c_str(), d.dirty() ? " *" : "",
              mode == EditorMode::Edit ? "edit mode" : mode == EditorMode::Play ? "playing" : "paused",
              d.ChangedOnDisk() ? "  - changed on disk: Reload?" : "");
  ImGui::End();
}

void EditorUi::DrawHierarchy() {
  ImGui::SetNextWindowPos(ImVec2(0, 40), ImGuiCond_FirstUseEver);
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  const bool upright = size.y > size.x;
  ImGui::SetNextWindowSize(ImVec2(upright ? size.x * 0.4f : 280.f, upright ? size.y * 0.42f : size.y - 200), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Hierarchy")) {
    // Cleared before the tree is drawn; a row sets it again in DrawNode when something is dropped
    // on it this frame.
    m_hasDrop = false;
    const int n = m_s.document().ChildCount({});
    for (int i = 0; i < n; ++i) DrawNode({i});
    if (!m_s.playing()) {
      ImGui::Separator();
      if (ImGui::Button("New object")) {
        NodePath made;
        if (m_s.document().CreateObject("GameObject", m_s.selection, &made)) m_s.selection = made;
      }
      // The templates the assets folder holds.
      if (ImGui::BeginCombo("##template", m_template)) {
        std::error_code ec;
        std::vector<std::string> names;
        // The error_code form makes a missing templates folder an empty list instead of an
        // exception. The folder is read only while the combo is open, and the names are sorted
        // because directory order is unspecified.
        for (const auto& e : std::filesystem::directory_iterator(engine::Resources::root() + "/templates", ec))
          if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        std::sort(names.begin(), names.end());
        for (const std::string& n : names)
          if (ImGui::Selectable(n.c_str(), n == m_template)) std::snprintf(m_template, sizeof m_template, "%s", n.c_str());
        ImGui::EndCombo();
      }
      ImGui::SameLine();
      if (ImGui::Button("Place template")) {
        NodePath placed;
        if (m_s.document().PlaceTemplate(m_template, {}, &placed))
          m_s.selection = placed;
        else
          Report(std::string("No template named ") + m_template);
      }
    }
    // Recorded after the rows are drawn, so a click in the tree counts as already shown and does
    // not scroll. A selection made elsewhere still differs at the next draw, which is what makes
    // DrawNode open its parents.
    m_shownSelection = m_s.selection;
    // A drop is applied after the tree is drawn, so the paths drawn this frame stay valid.
    if (m_hasDrop && !m_dragged.empty()) {
      NodePath moved;
      if (m_s.document().Reparent(m_dragged, m_dropParent, -1, &moved)) m_s.selection = moved;
      m_dragged.clear();
    }
  }
  ImGui::End();
}

// Draws one row, its drag and drop and its context menu, then calls itself for the children. Edits
// made from the menu take effect at once, while a drop is only noted for DrawHierarchy to apply.
void EditorUi::DrawNode(const NodePath& p) {
  SceneDocument& d = m_s.document();
  const int kids = d.ChildCount(p);
  const std::string name = d.NameOf(p);
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (kids == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (m_s.selection == p) flags |= ImGuiTreeNodeFlags_Selected;
  const Value* node = d.Node(p);
  // Kept in a variable because the colour pushed here must be popped after the row under the same
  // condition. A node without an "active" key counts as active.
  const bool inactive = node && node->contains("active") && (*node)["active"] == false;
  if (inactive) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool placed = node && node->contains("template");
  // ImGui hides what follows "##" but hashes it into the widget's ID, so rows with the same name
  // and different paths stay apart.
  std::string id = name + (placed ? "  [template]" : "") + "##" + d.ObjectPath(p);
  const NodePath& sel = m_s.selection;
  // Opens the ancestors of a selection made elsewhere. For a selection of {0, 2, 1}, rows {0} and
  // {0, 2} are forced open; row {0, 2, 1} itself scrolls into view just below, after it has been
  // drawn.
  if (m_shownSelection != sel && sel.size() > p.size() && std::equal(p.begin(), p.end(), sel.begin())) ImGui::SetNextItemOpen(true);
  const bool open = ImGui::TreeNodeEx(id.c_str(), flags);
  if (m_shownSelection != sel && sel == p) ImGui::SetScrollHereY();
  if (inactive) ImGui::PopStyleColor();
  // A click on the arrow opens or closes the row without selecting it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) m_s.selection = p;
  if (!m_s.playing()) {
    if (ImGui::BeginDragDropSource()) {
      m_dragged = p;
      // The payload is the object's path: a reference row takes it as {"$ref": path}.
      const std::string path = d.ObjectPath(p);
      // The extra byte carries the terminating zero, which the reference row in DrawRow relies on
      // when it reads the data as a C string.
      ImGui::SetDragDropPayload("node", path.c_str(), path.size() + 1);
      ImGui::TextUnformatted(name.c_str());
      ImGui::EndDragDropSource();
    }
    if (ImGui::BeginDragDropTarget()) {
      if (ImGui::AcceptDragDropPayload("node")) {
        m_hasDrop = true;
        m_dropParent = p;
      }
      ImGui::EndDragDropTarget();
    }
    if (ImGui::BeginPopupContextItem()) {
      m_s.selection = p;
      if (ImGui::MenuItem("Duplicate")) {
        NodePath copy;
        if (d.Duplicate(p, &copy)) m_s.selection = copy;
      }
      // The selection is a path of indexes, so it cannot be kept after a delete: with {1} gone,
      // the former {2} would answer to {1}.
      if (ImGui::MenuItem("Delete") && d.Delete(p)) m_s.selection.clear();
      if (p.size() > 1 && ImGui::MenuItem("Move to the top level")) {
        NodePath moved;
        if (d.Reparent(p, {}, -1, &moved)) m_s.selection = moved;
      }
      ImGui::EndPopup();
    }
  }
  if (open) {
    // The menu above may have deleted or moved this node, so it is looked up again before each
    // child. TreePop still has to run, because it pairs with the opened tree node and not with the
    // document.
    for (int i = 0; i < kids && d.Node(p); ++i) {
      NodePath c = p;
      c.push_back(i);
      DrawNode(c);
    }
    ImGui::TreePop();
  }
}

void EditorUi::DrawInspector() {
  SceneDocument& d = m_s.document();
  std::vector<std::string> paths;
  // Gathers the path of each object in the document, parents before children, for the picker of
  // reference rows. It runs before the early return below, so the list is refreshed even with
  // nothing selected.
  std::function<void(const NodePath&)> walk = [&](const NodePath& parent) {
    for (int i = 0; i < d.ChildCount(parent); ++i) {
      NodePath c = parent;
      c.push_back(i);
      paths.push_back(d.ObjectPath(c));
      walk(c);
    }
  };
  walk({});
  SetReferenceCandidates(std::move(paths));
  const NodePath p = m_s.selection;
  const Value* node = d.Node(p);
  if (!node) {
    ImGui::TextDisabled("Select an object in the hierarchy or the scene.");
    return;
  }
  const bool editing = !m_s.playing();
  const std::string placed = d.PlacedTemplate(p);
  char name[128];
  std::strncpy(name, d.NameOf(p).c_str(), sizeof name - 1);
  name[sizeof name - 1] = 0;
  ImGui::BeginDisabled(!editing);
  // The name is applied on Enter, not per keystroke, so half-typed names do not reach Rename.
  if (ImGui::InputText("Name", name, sizeof name, ImGuiInputTextFlags_EnterReturnsTrue) && !d.Rename(p, name))
    Report("An object name is not empty and has no '/'");
  bool active = !(node->contains("active") && (*node)["active"] == false);
  if (ImGui::Checkbox("Active", &active)) d.SetActive(p, active);
  ImGui::EndDisabled();
  if (!placed.empty()) ImGui::TextDisabled("Placed from the template \"%s\"", placed.c_str());

  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
    engine::GameObject* live = m_s.Live(p);
    // A copy, so an edit to one part in the loop below does not disturb the values read for the
    // next.
    const Value tr = node->contains("transform") ? (*node)["transform"] : Value::object();
    const char* parts[] = {"position", "rotation", "scale"};
    for (const char* part : parts) {
      // The file may leave parts out: a missing scale reads as 1, 1, 1 and a missing position or
      // rotation as zeros.
      Value v = tr.contains(part) ? tr[part] : std::string(part) == "scale" ? Value{1, 1, 1} : Value{0, 0, 0};
      // During play the object moves away from what the document says, so the live local values
      // are shown, greyed out.
      if (!editing && live) {
        const engine::Transform* t = live->transform();
        v = std::string(part) == "position" ? engine::FieldCodec<engine::Vec3>::Write(t->localPosition())
            : std::string(part) == "rotation" ? engine::FieldCodec<engine::Quat>::Write(t->localRotation())
                                              : engine::FieldCodec<engine::Vec3>::Write(t->localScale());
      }
      float f[3] = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
      ImGui::BeginDisabled(!editing);
      // A drag reports a change on many frames; they share one merge key per object and part, for
      // instance "Segment1:position".
      if (ImGui::DragFloat3(part, f, 0.05f))
        d.SetTransform(p, part, engine::Vec3(f[0], f[1], f[2]), d.ObjectPath(p) + ":" + part);
      ImGui::EndDisabled();
    }
  }
  const int n = node->contains("components") ? static_cast<int>((*node)["components"].size()) : 0;
  for (int i = 0; i < n && d.Node(p); ++i) DrawComponent(p, i);
}

void EditorUi::DrawComponent(const NodePath& p, int index) {
  SceneDocument& d = m_s.document();
  const Value& c = (*d.Node(p))["components"][index];
  const std::string type = c.value("type", "?");
  const engine::TypeInfo* t = engine::TypeRegistry::Find(type);
  // Separates the widgets of two components of the same type on one object. The early return below
  // has to pop it as well.
  ImGui::PushID(index);
  // The header is drawn before `t` is tested, so a component of an unregistered type still shows
  // its name, without rows.
  if (!ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen) || !t) {
    ImGui::PopID();
    return;
  }
  const bool editing = !m_s.playing();
  engine::Component* live = m_s.LiveComponent(p, index);
  const std::string key = d.ObjectPath(p) + ":" + std::to_string(index) + ":";
  bool liveShown = false;
  for (const InspectorRow& row : RowsOf(*t)) {
    if (row.isProperty && row.annotations->onlyInPlayMode && editing) continue;
    if (row.isProperty && t->FindField(row.name)) continue;  // the field's row shows it
    if (row.isProperty && !liveShown && live) {
      liveShown = true;
      ImGui::TextDisabled("live");
    }
    Value v;
    if (row.isProperty) {
      const engine::PropertyInfo* pi = t->FindProperty(row.name);
      if (!live || !pi) continue;  // properties are live state
      try {
        v = pi->get(*live);
      } catch (const std::exception&) {
        continue;
      }
      // A property goes straight to the live component, in edit mode too, and is not written to
      // the document. A getter that throws drops the row for this frame; a setter that throws is
      // reported.
      if (auto nv = DrawRow(row, v, !row.readOnly)) {
        try {
          pi->set(*live, *nv);
        } catch (const std::exception& e) {
          Report(d.ObjectPath(p) + " " + type + "." + row.name + ": " + e.what());
        }
      }
      continue;
    }
    const engine::FieldInfo* fi = t->FindField(row.name);
    // Edit mode shows the document's value. Play shows the live one, falling back to the document
    // when the component has no live counterpart.
    v = editing || !live ? d.FieldValue(p, index, row.name) : fi->write(*live);
    if (auto nv = DrawRow(row, v, !row.readOnly)) {
      std::string error;
      if (!m_s.SetField(p, index, row.name, *nv, error, key + row.name)) Report(error);
      if (!d.Node(p)) break;
    }
  }
  // Commands without an argument are buttons (Reset among them).
  int shown = 0;
  for (const engine::CommandInfo* cmd : t->AllCommands()) {
    if (cmd->takesArgument) continue;
    // Three buttons to a line: numbers 0, 3 and 6 start a new line, the others follow on the same
    // one.
    if (shown++ % 3) ImGui::SameLine();
    if (ImGui::SmallButton(cmd->name.c_str())) {
      std::string error;
      if (!m_s.RunCommand(p, index, cmd->name, error)) Report(error);
      if (!d.Node(p)) break;
    }
  }
  ImGui::PopID();
}

void EditorUi::DrawLog() {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  const float logHeight = size.y > size.x ? 120.f : 150.f;
  ImGui::SetNextWindowPos(ImVec2(0, size.y - logHeight), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(size.x, logHeight), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Log")) {
    if (ImGui::SmallButton("Clear")) m_s.ClearLog();
    for (const auto& l : m_s.log()) {
      const ImVec4 colour = l.level == engine::LogLevel::Error     ? ImVec4(1, .45f, .4f, 1)
                            : l.level == engine::LogLevel::Warning ? ImVec4(1, .85f, .4f, 1)
                                                                   : ImVec4(.85f, .85f, .85f, 1);
      ImGui::PushStyleColor(ImGuiCol_Text, colour);
      if (l.context.empty()) {
        // The message goes through "%s" so that a percent sign in it is not read as a format.
        ImGui::TextWrapped("%s", l.message.c_str());
      } else {
        // A line naming an object selects it.
        const std::string text = "[" + l.context + "] " + l.message;
        // When the context is not a path in the document, Select returns false and the selection
        // stays.
        if (ImGui::Selectable(text.c_str(), false)) m_s.Select(l.context);
      }
      ImGui::PopStyleColor();
    }
    // Follows new lines only when the view is already at the bottom, so someone reading further up
    // is not pulled down.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();
}

}  // namespace editor
