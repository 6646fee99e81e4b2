#include "editor/EditorHost.h"

#include <algorithm>
#include <cmath>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeHooks.h"
#include "engine/render/Camera.h"
#include "game/util/Picking.h"
#include "game/util/SceneObjects.h"

namespace editor {

EditorHost::EditorHost(engine::Runtime& runtime) : m_session(runtime), m_ui(m_session) {
  IMGUI_CHECKVERSION();
  m_context = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // panels open where the editor puts them
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 4;
  ImGui::GetStyle().Alpha = 0.96f;
  engine::NativeHooks::eventFilter = [this](const SDL_Event& e) {
    if (!m_backendsUp) return false;
    const bool used = ImGui_ImplSDL2_ProcessEvent(&e);
    return used && (m_wantMouse || m_wantKeys);
  };
  engine::NativeHooks::overlay = [this](SDL_Window* w, void* gl) { DrawOverlay(w, gl); };
}

EditorHost::~EditorHost() {
  engine::NativeHooks::eventFilter = nullptr;
  engine::NativeHooks::overlay = nullptr;
  if (m_backendsUp) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext(m_context);
}

bool EditorHost::Open(const std::string& sceneName, std::string& error) { return m_session.Open(sceneName, error); }

void EditorHost::Frame(double dt) {
  if (!m_session.playing()) SceneView();
  m_session.Frame(dt);
}

void EditorHost::DrawOverlay(SDL_Window* window, void* glContext) {
  if (!window) return;
  if (!m_backendsUp) {
    // The game's context is current here: GL 3.3 core, or GLES 3.0.
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init(nullptr);
    m_backendsUp = true;
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  m_ui.Draw();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  m_wantMouse = ImGui::GetIO().WantCaptureMouse;
  m_wantKeys = ImGui::GetIO().WantCaptureKeyboard;
}

// In edit mode the scene's own camera is the scene view; it is the preview's, so moving
// it never touches the document.
void EditorHost::SceneView() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Transform* t = cam->transform();
  if (!m_cameraSet) {
    m_cameraSet = true;
    const engine::Vec3 e = t->eulerAngles();
    m_yaw = e.y;
    m_pitch = e.x > 180 ? e.x - 360 : e.x;
    m_pivot = t->position() + t->forward() * m_distance;
  }
  if (!m_wantMouse) {
    const engine::Vec2 wheel = engine::Input::mouseScrollDelta();
    m_distance = std::clamp(m_distance * std::pow(0.9f, wheel.y), 1.f, 400.f);
    if (engine::Input::GetMouseButton(1)) {
      static engine::Vec2 last = engine::Input::mousePosition();
      const engine::Vec2 now = engine::Input::mousePosition();
      if (engine::Input::GetMouseButtonDown(1)) last = now;
      m_yaw += (now.x - last.x) * 0.3f;
      m_pitch = std::clamp(m_pitch - (now.y - last.y) * 0.3f, -89.f, 89.f);
      last = now;
      // Fly: WASD move the point looked at along the view.
      const float speed = 0.3f * (engine::Input::GetKey(engine::KeyCode::LeftShift) ? 4.f : 1.f);
      const engine::Vec3 fwd = t->forward(), right = t->right();
      if (engine::Input::GetKey(engine::KeyCode::W)) m_pivot += fwd * speed;
      if (engine::Input::GetKey(engine::KeyCode::S)) m_pivot -= fwd * speed;
      if (engine::Input::GetKey(engine::KeyCode::D)) m_pivot += right * speed;
      if (engine::Input::GetKey(engine::KeyCode::A)) m_pivot -= right * speed;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
      // Selection by clicking through the physics colliders of the preview.
      if (engine::Transform* hit = game::SceneQuery::Picking::PickObject(cam)) {
        const std::string path = game::SceneQuery::SceneObjects::GetPath(hit->gameObject());
        SceneDocument& d = m_session.document();
        std::function<bool(const NodePath&)> find = [&](const NodePath& parent) {
          for (int i = 0; i < d.ChildCount(parent); ++i) {
            NodePath p = parent;
            p.push_back(i);
            if (d.ObjectPath(p) == path) {
              m_session.selection = p;
              return true;
            }
            if (path.rfind(d.ObjectPath(p) + "/", 0) == 0 && find(p)) return true;
          }
          return false;
        };
        find({});
      }
    }
  }
  const engine::Quat q = engine::EulerToQuat(engine::Vec3(m_pitch, m_yaw, 0));
  t->SetPositionAndRotation(m_pivot - q * engine::Vec3(0, 0, 1) * m_distance, q);
  // Frame the selection with F.
  if (!m_wantKeys && engine::Input::GetKeyDown(engine::KeyCode::F))
    if (engine::GameObject* go = m_session.Live(m_session.selection)) m_pivot = go->transform()->position();
}

}  // namespace editor
