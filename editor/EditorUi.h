#pragma once
#include "editor/EditorSession.h"

namespace editor {

// The editor's panels for one frame (inside ImGui::NewFrame / Render): tool bar,
// hierarchy, inspector and log. Works in any ImGui context, so tests draw it headless.
class EditorUi {
 public:
  explicit EditorUi(EditorSession& session) : m_s(session) {}
  void Draw();
  void DrawInspector();

 private:
  void DrawToolbar();
  void DrawHierarchy();
  void DrawNode(const NodePath& p);
  void DrawComponent(const NodePath& p, int index);
  void DrawLog();
  void Report(const std::string& error);
  EditorSession& m_s;
  NodePath m_dragged;
  bool m_hasDrop = false;
  NodePath m_dropParent;
  char m_template[64] = "HUD";
  char m_saveName[64] = "";
  NodePath m_shownSelection;  // the hierarchy opens down to a selection made elsewhere
};

}  // namespace editor
