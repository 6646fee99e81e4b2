/*
 * Puts a scene editor on top of the running game, drawn with Dear ImGui in the game's own window
 * through two native hooks. Outside play mode a frame first lets the mouse drag the selected
 * object's handles, then moves the scene camera, and in either mode it submits the gizmos before
 * the session's own frame. Handle drags are written to the session's document, while the live
 * preview objects supply positions for drawing and picking. The overlay records whether ImGui
 * wants the mouse or keyboard, and the event filter, handles and camera obey those flags until the
 * next overlay.
 */
#include "editor/EditorHost.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeHooks.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "game/util/Picking.h"
#include "game/util/SceneObjects.h"

namespace editor {

// The ImGui backends are not started here because they need the window and GL context, which first
// arrive in DrawOverlay. Both hooks capture this object, so it must stay at its address until the
// destructor clears them.
EditorHost::EditorHost(engine::Runtime& runtime) : m_session(runtime), m_ui(m_session) {
  IMGUI_CHECKVERSION();
  m_context = ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // panels open where the editor puts them
  ImGui::StyleColorsDark();
  ImGui::GetStyle().WindowRounding = 4;
  ImGui::GetStyle().Alpha = 0.96f;
  // ImGui sees each event once its backends are up, but the result is true only if it handled the
  // event and also wanted the mouse or keyboard at the last overlay.
  engine::NativeHooks::eventFilter = [this](const SDL_Event& e) {
    if (!m_backendsUp) return false;
    const bool used = ImGui_ImplSDL2_ProcessEvent(&e);
    return used && (m_wantMouse || m_wantKeys);
  };
  engine::NativeHooks::overlay = [this](SDL_Window* w, void* gl) { DrawOverlay(w, gl); };
}

EditorHost::~EditorHost() {
  // Closing the window never loses edits: unsaved ones are kept beside the scene.
  SceneDocument& d = m_session.document();
  if (d.dirty() && !d.path().empty()) {
    const std::string keep = d.path() + ".unsaved";
    std::ofstream out(keep, std::ios::binary | std::ios::trunc);
    out << d.Text();
    if (out.good())
      engine::Log::Warning("Unsaved edits of " + d.path() + " kept in " + keep);
    else
      engine::Log::Error("Unsaved edits of " + d.path() + " could not be kept in " + keep);
  }
  // The hooks go first so that neither can reach a destroyed context. The backends follow, only if
  // they were started, and before the context because their shutdown still uses it.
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
  if (!m_session.playing()) {
    // Handles must run before SceneView: a press that grabs an axis sets m_dragAxis, which keeps
    // SceneView from taking the same press as a selection click.
    Handles();
    SceneView();
  }
  DrawSelectionGizmos();
  m_session.Frame(dt);
}

// Selecting also centres the camera's orbit on the object. The very first SceneView call
// overwrites m_pivot from the camera's pose, so the new pivot has to be set after it. A selected
// path with no live object succeeds but leaves the pivot alone.
bool EditorHost::Select(const std::string& path) {
  if (!m_session.Select(path)) return false;
  if (engine::GameObject* go = m_session.Live(m_session.selection)) {
    SceneView();  // takes the scene camera's view first
    m_pivot = go->transform()->position();
  }
  return true;
}

namespace {
// Both tables are indexed by axis, 0 to 2 for x, y and z, the same numbers m_dragAxis holds; -1
// there means no drag.
const engine::Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const engine::Color kAxisColours[3] = {{0.95f, 0.25f, 0.2f, 1}, {0.4f, 0.9f, 0.25f, 1}, {0.25f, 0.5f, 1, 1}};

// Growing with the camera's distance keeps the handles about the same size on screen: 1.2 units at
// distance 10, and never below 0.6. Drawing and dragging share this length so that they agree.
float HandleLength(const engine::Camera* cam, const engine::Vec3& at) {
  return std::max(0.6f, glm::length(cam->transform()->position() - at) * 0.12f);
}

// Distance in pixels from `p` to the segment a-b.
float SegmentDistance(engine::Vec2 p, engine::Vec2 a, engine::Vec2 b) {
  const engine::Vec2 ab = b - a;
  // The clamp makes points beyond either end measure to that end, and the small floor avoids
  // dividing by zero when the axis points at the camera and shrinks to a dot. For p (5, 3) and a
  // segment from (0, 0) to (10, 0), t is 0.5 and the distance 3.
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.f, 1.f);
  return glm::length(p - (a + ab * t));
}
}  // namespace

void EditorHost::DrawSelectionGizmos() {
  engine::Camera* cam = engine::Camera::main();
  // Trigger volumes of every object, as wire boxes.
  engine::Runtime::Get().ForEachObject(
      [](engine::GameObject* go) {
        for (auto* b : go->GetComponents<engine::BoxCollider>()) {
          if (!b->isTrigger || !b->enabled()) continue;
          // Centre and size are in the object's own space, so its matrix places the box. The
          // matrix is shared gizmo state and is put back to identity after each object.
          engine::Gizmos::setMatrix(go->transform()->localToWorldMatrix());
          engine::Gizmos::setColor(engine::Color(0.3f, 1, 0.6f, 0.8f));
          engine::Gizmos::DrawWireCube(b->center, b->size);
        }
        engine::Gizmos::setMatrix(engine::Mat4(1.f));
        return true;
      },
      false);
  engine::GameObject* go = m_session.Live(m_session.selection);
  // The trigger boxes above are drawn even with nothing selected; the handles need both an object
  // and a camera.
  if (!go || !cam) return;
  const engine::Transform* t = go->transform();
  const engine::Vec3 o = t->position();
  const float len = HandleLength(cam, o);
  engine::Gizmos::setMatrix(engine::Mat4(1.f));
  for (int a = 0; a < 3; ++a) {
    engine::Gizmos::setColor(a == m_dragAxis ? engine::Color(1, 0.9f, 0.2f, 1) : kAxisColours[a]);
    // Moving works along the world axes, so those lines ignore the object's rotation; the other
    // tools' shapes turn with the object.
    const engine::Vec3 dir = m_tool == Tool::Move ? kAxes[a] : t->rotation() * kAxes[a];
    if (m_tool == Tool::Rotate) {
      // A ring about the axis.
      const engine::Vec3 u = t->rotation() * kAxes[(a + 1) % 3], v = t->rotation() * kAxes[(a + 2) % 3];
      // The other two axes span the ring's plane, z and x for a = 1, and 32 chords make the
      // circle.
      for (int i = 0; i < 32; ++i) {
        const float a0 = i * 6.2831853f / 32, a1 = (i + 1) * 6.2831853f / 32;
        engine::Gizmos::DrawLine(o + (u * std::cos(a0) + v * std::sin(a0)) * len, o + (u * std::cos(a1) + v * std::sin(a1)) * len);
      }
    } else {
      engine::Gizmos::DrawLine(o, o + dir * len);
      if (m_tool == Tool::Scale)
        engine::Gizmos::DrawCube(o + dir * len, engine::Vec3(len * 0.08f));
      else
        engine::Gizmos::DrawSphere(o + dir * len, len * 0.05f);
    }
  }
  // This is a unit cube under the object's matrix, so it shows the object's position, rotation and
  // scale, not the extent of its mesh.
  engine::Gizmos::setColor(engine::Color(1, 0.85f, 0.2f, 1));
  engine::Gizmos::setMatrix(t->localToWorldMatrix());
  engine::Gizmos::DrawWireCube(engine::Vec3(0), engine::Vec3(1));
  engine::Gizmos::setMatrix(engine::Mat4(1.f));
}

// A drag spans many calls: the press picks an axis and stores the start, each held frame
// recomputes the value from that start, and the release clears the axis. Working from the start
// instead of the last frame keeps rounding from piling up.
void EditorHost::Handles() {
  using engine::Input;
  using engine::KeyCode;
  // Tool keys are ignored while the right button is down, because W then flies the camera in
  // SceneView.
  if (!m_wantKeys && !Input::GetMouseButton(1)) {
    if (Input::GetKeyDown(KeyCode::W)) m_tool = Tool::Move;
    if (Input::GetKeyDown(KeyCode::E)) m_tool = Tool::Rotate;
    if (Input::GetKeyDown(KeyCode::R)) m_tool = Tool::Scale;
    // Ctrl+Z / Ctrl+Y also reach the document from the scene view.
    const bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    if (ctrl && Input::GetKeyDown(KeyCode::Z)) m_session.document().Undo();
    if (ctrl && Input::GetKeyDown(KeyCode::Y)) m_session.document().Redo();
  }
  engine::Camera* cam = engine::Camera::main();
  engine::GameObject* go = m_session.Live(m_session.selection);
  const NodePath sel = m_session.selection;
  if (!cam || !go) {
    m_dragAxis = -1;
    return;
  }
  const engine::Transform* t = go->transform();
  const engine::Vec3 o = t->position();
  const float len = HandleLength(cam, o);
  const engine::Vec2 mouse = Input::mousePosition();
  auto screen = [&](const engine::Vec3& w) {
    const engine::Vec3 s = cam->WorldToScreenPoint(w);
    return engine::Vec2(s.x, s.y);
  };
  if (m_dragAxis < 0) {
    if (m_wantMouse || !Input::GetMouseButtonDown(0)) return;
    // An axis must lie within 10 pixels of the mouse to be grabbed; the nearest wins, and the
    // earlier one on a tie.
    float best = 10;  // pixels
    for (int a = 0; a < 3; ++a) {
      const float d = SegmentDistance(mouse, screen(o), screen(o + kAxes[a] * len));
      if (d < best) {
        best = d;
        m_dragAxis = a;
      }
    }
    if (m_dragAxis < 0) return;
    m_dragStart = mouse;
    const char* part = m_tool == Tool::Move ? "position" : m_tool == Tool::Rotate ? "rotation" : "scale";
    // The start value comes from the document, where the result is written back, so it is in the
    // parent's space. A missing entry counts as zeros, or ones for scale.
    const engine::Value v = (*m_session.document().Node(sel)).value("transform", engine::Value::object()).value(
        part, m_tool == Tool::Scale ? engine::Value{1, 1, 1} : engine::Value{0, 0, 0});
    m_dragFrom = engine::Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return;
  }
  if (!Input::GetMouseButton(0)) {
    m_dragAxis = -1;
    return;
  }
  // Pixels along the axis as the screen shows it, turned into units of the handle.
  const engine::Vec2 axisOnScreen = screen(o + kAxes[m_dragAxis] * len) - screen(o);
  // If a handle of 1.2 units covers 60 pixels, this gives 50 pixels a unit, and 25 pixels along
  // the axis become 0.5 units. The floor of one pixel guards an axis seen end on.
  const float pixelsPerUnit = std::max(glm::length(axisOnScreen), 1.f) / len;
  const float along = glm::dot(mouse - m_dragStart, axisOnScreen / std::max(glm::length(axisOnScreen), 1.f));
  const bool free = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  // Rotation turns half a degree a pixel: 40 pixels give 20 degrees, which snap to 15. Control
  // turns snapping off, as does a snap of zero or less for the other tools.
  float amount = m_tool == Tool::Rotate ? along * 0.5f : along / pixelsPerUnit;
  const float step = m_tool == Tool::Rotate ? 15.f : m_snap;
  if (!free && step > 0) amount = std::round(amount / step) * step;
  engine::Vec3 v = m_dragFrom;
  if (m_tool == Tool::Move) {
    // Along the world axis, written back in the parent's space.
    engine::Vec3 world = kAxes[m_dragAxis] * amount;
    // The zero fourth component drops the parent's translation, leaving its rotation and scale:
    // under a parent scaled by 2, one world unit becomes 0.5.
    if (const engine::Transform* parent = t->parent()) world = engine::Vec3(glm::inverse(parent->localToWorldMatrix()) * engine::Vec4(world, 0));
    v += world;
  } else if (m_tool == Tool::Scale) {
    // Scaling is relative: pulling out by one handle length doubles the start value, and the floor
    // of 0.01 stops the factor reaching zero or turning negative.
    v[m_dragAxis] = m_dragFrom[m_dragAxis] * std::max(0.01f, 1 + amount / len);
  } else {
    v[m_dragAxis] = m_dragFrom[m_dragAxis] + amount;
  }
  const char* part = m_tool == Tool::Move ? "position" : m_tool == Tool::Rotate ? "rotation" : "scale";
  // The last string stays the same throughout a drag, as it is built from the object's path and
  // the start point, so repeated writes can be recognised as one gesture.
  m_session.document().SetTransform(sel, part, v, "handle:" + m_session.document().ObjectPath(sel) + ":" +
                                                      std::to_string(m_dragStart.x) + "," + std::to_string(m_dragStart.y));
}

void EditorHost::DrawOverlay(SDL_Window* window, void* glContext) {
  if (!window) return;
  if (!m_backendsUp) {
    // The game's context is current here: GL 3.3 core, or GLES 3.0.
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init(nullptr);
    m_backendsUp = true;
  }
  // Both backends must begin their frame before ImGui::NewFrame, which reads the display size,
  // time and input they supply.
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
  // The first call adopts the camera's pose. The pivot is placed m_distance ahead of it, so the
  // position computed below starts where the camera already was.
  if (!m_cameraSet) {
    m_cameraSet = true;
    const engine::Vec3 e = t->eulerAngles();
    m_yaw = e.y;
    // Angles above 180 become negative, 350 turning into -10, to suit the ±89 clamp used while
    // looking around.
    m_pitch = e.x > 180 ? e.x - 360 : e.x;
    m_pivot = t->position() + t->forward() * m_distance;
  }
  if (!m_wantMouse) {
    const engine::Vec2 wheel = engine::Input::mouseScrollDelta();
    // Each wheel step scales the distance, so one step in from 100 gives 90; zooming is finer
    // close up.
    m_distance = std::clamp(m_distance * std::pow(0.9f, wheel.y), 1.f, 400.f);
    if (engine::Input::GetMouseButton(1)) {
      const engine::Vec2 now = engine::Input::mousePosition();
      // Restarting from the current position on the press prevents a jump from where the last look
      // ended.
      if (engine::Input::GetMouseButtonDown(1)) m_lastMouse = now;
      m_yaw += (now.x - m_lastMouse.x) * 0.3f;
      m_pitch = std::clamp(m_pitch - (now.y - m_lastMouse.y) * 0.3f, -89.f, 89.f);
      m_lastMouse = now;
      // Fly: WASD move the point looked at along the view.
      const float speed = 0.3f * (engine::Input::GetKey(engine::KeyCode::LeftShift) ? 4.f : 1.f);
      const engine::Vec3 fwd = t->forward(), right = t->right();
      if (engine::Input::GetKey(engine::KeyCode::W)) m_pivot += fwd * speed;
      if (engine::Input::GetKey(engine::KeyCode::S)) m_pivot -= fwd * speed;
      if (engine::Input::GetKey(engine::KeyCode::D)) m_pivot += right * speed;
      if (engine::Input::GetKey(engine::KeyCode::A)) m_pivot -= right * speed;
    }
    // A click that hits nothing keeps the selection. Otherwise the path is shortened from the end
    // until the session accepts it: A/B/C, then A/B, then A.
    if (engine::Input::GetMouseButtonDown(0) && m_dragAxis < 0) {
      // Selection by clicking through the physics colliders of the preview.
      if (engine::Transform* hit = game::SceneQuery::Picking::PickObject(cam)) {
        // The nearest object the document holds (a hit inside a template placement selects it).
        std::string path = game::SceneQuery::SceneObjects::GetPath(hit->gameObject());
        while (!m_session.Select(path) && path.find('/') != std::string::npos) path = path.substr(0, path.rfind('/'));
      }
    }
  }
  // The camera is placed back from the pivot along its view, without roll. This runs on every
  // call, even when ImGui has the mouse, so a pivot changed elsewhere still takes effect.
  const engine::Quat q = engine::EulerToQuat(engine::Vec3(m_pitch, m_yaw, 0));
  t->SetPositionAndRotation(m_pivot - q * engine::Vec3(0, 0, 1) * m_distance, q);
  // Frame the selection with F.
  if (!m_wantKeys && engine::Input::GetKeyDown(engine::KeyCode::F))
    if (engine::GameObject* go = m_session.Live(m_session.selection)) m_pivot = go->transform()->position();
}

}  // namespace editor
