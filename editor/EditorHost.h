#pragma once
#include <memory>
#include <string>

#include "editor/EditorSession.h"
#include "editor/EditorUi.h"
#include "engine/core/Math.h"

struct ImGuiContext;
struct SDL_Window;

namespace editor {

// The editor in the game window: Dear ImGui on the window's events and drawn over each
// frame, the scene-view camera (orbit with the right button, fly with it held and WASD,
// wheel to zoom) and picking by clicking. Only the executable's --editor makes one.
class EditorHost {
 public:
  explicit EditorHost(engine::Runtime& runtime);
  ~EditorHost();
  bool Open(const std::string& sceneName, std::string& error);
  void Frame(double dt);
  // Selects the object at `path` ("Segment1/Checkpoint1") and frames it; false when none.
  bool Select(const std::string& path);
  EditorSession& session() { return m_session; }

 private:
  void DrawOverlay(SDL_Window* window, void* glContext);
  void SceneView();
  void Handles();
  void DrawSelectionGizmos();
  EditorSession m_session;
  EditorUi m_ui;
  ImGuiContext* m_context = nullptr;
  bool m_backendsUp = false;
  bool m_wantMouse = false, m_wantKeys = false;
  // The orbit: a point looked at, yaw and pitch in degrees, distance.
  engine::Vec3 m_pivot{0, 0, 0};
  float m_yaw = 0, m_pitch = 30, m_distance = 15;
  bool m_cameraSet = false;
  engine::Vec2 m_lastMouse{0, 0};
  // The move / rotate / scale handle: W, E, R; an axis being dragged (-1 none).
  enum class Tool { Move, Rotate, Scale } m_tool = Tool::Move;
  int m_dragAxis = -1;
  engine::Vec2 m_dragStart{0, 0};
  engine::Vec3 m_dragFrom{0, 0, 0};
  float m_snap = 0.25f;  // units, and 15 degrees when rotating; Ctrl drags freely
};

}  // namespace editor
