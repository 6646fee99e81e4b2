/*
 * Records debug lines and meshes, with the colour and matrix in force at each call, for drawing
 * later. That state sits in one GizmoRecording held by the runtime's services and is reached
 * through Rec. Draw calls record nothing unless the platform is the editor, though setting the
 * colour or matrix still takes effect. CollectFromScene lets the scene's components add their
 * gizmos and only appends, so Clear has to run between collections.
 */
#include "engine/render/Gizmos.h"

#include <cmath>
#include <numbers>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

namespace {
GizmoRecording& Rec() { return GizmoRecording::Current(); }
// Each segment is two consecutive entries, moved by the matrix right away, so later matrix or
// colour changes do not alter it.
void Line(const Vec3& a, const Vec3& b) {
  auto& s = Rec();
  s.lines.push_back({Vec3(s.matrix * Vec4(a, 1.f)), s.color});
  s.lines.push_back({Vec3(s.matrix * Vec4(b, 1.f)), s.color});
}
}  // namespace

GizmoRecording& GizmoRecording::Current() { return Runtime::Get().services().Add<GizmoRecording>(); }

Color Gizmos::color() { return Rec().color; }
void Gizmos::setColor(const Color& c) { Rec().color = c; }
Mat4 Gizmos::matrix() { return Rec().matrix; }
void Gizmos::setMatrix(const Mat4& m) { Rec().matrix = m; }
bool Gizmos::active() { return Platform::isEditor(); }

void Gizmos::DrawLine(const Vec3& from, const Vec3& to) {
  if (active()) Line(from, to);
}

// Three circles of 32 segments, one around each axis, make 96 lines. For axis 0 the cosine goes to
// y and the sine to z.
void Gizmos::DrawWireSphere(const Vec3& c, float r) {
  if (!active()) return;
  constexpr int kSteps = 32;
  for (int axis = 0; axis < 3; ++axis)
    for (int i = 0; i < kSteps; ++i) {
      auto at = [&](int k) {
        float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(k) / kSteps;
        Vec3 p{0.f};
        p[(axis + 1) % 3] = std::cos(a) * r;
        p[(axis + 2) % 3] = std::sin(a) * r;
        return c + p;
      };
      Line(at(i), at(i + 1));
    }
}

void Gizmos::DrawWireCube(const Vec3& c, const Vec3& size) {
  if (!active()) return;
  Vec3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    for (int axis = 0; axis < 3; ++axis) {
      // Corner numbers hold one bit per axis, set on the positive side. Starting only from corners
      // whose bit is clear gives each of the 12 edges once: corner 0 along axis 1 runs to corner
      // 2, from -h.y to +h.y.
      if (i & (1 << axis)) continue;
      auto corner = [&](int k) { return c + Vec3(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z); };
      Line(corner(i), corner(i | (1 << axis)));
    }
}

void Gizmos::DrawSphere(const Vec3& c, float r) {
  if (!active()) return;
  // The scale is the diameter, so r = 3 scales the mesh by 6.
  Rec().meshes.push_back({PrimitiveMesh::Builtin("Sphere"), Rec().matrix * glm::translate(Mat4(1.f), c) * glm::scale(Mat4(1.f), Vec3(r * 2.f)),
                        Rec().color, false});
}

void Gizmos::DrawCube(const Vec3& c, const Vec3& size) {
  if (!active()) return;
  Rec().meshes.push_back({PrimitiveMesh::Builtin("Cube"), Rec().matrix * glm::translate(Mat4(1.f), c) * glm::scale(Mat4(1.f), size), Rec().color,
                        false});
}

void Gizmos::DrawMesh(std::shared_ptr<Mesh> mesh, const Vec3& p, const Quat& q, const Vec3& s) {
  if (!active() || !mesh) return;
  // Read from right to left: scale, rotate, move, then the gizmo matrix. Another order would skew
  // the mesh or turn it about the wrong point.
  Rec().meshes.push_back({std::move(mesh), Rec().matrix * glm::translate(Mat4(1.f), p) * glm::mat4_cast(q) * glm::scale(Mat4(1.f), s),
                        Rec().color, false});
}

void Gizmos::DrawWireMesh(std::shared_ptr<Mesh> mesh, const Vec3& p, const Quat& q, const Vec3& s) {
  if (!active() || !mesh) return;
  Rec().meshes.push_back({std::move(mesh), Rec().matrix * glm::translate(Mat4(1.f), p) * glm::mat4_cast(q) * glm::scale(Mat4(1.f), s),
                        Rec().color, true});
}

const std::vector<Gizmos::LineVertex>& Gizmos::lines() { return Rec().lines; }
const std::vector<Gizmos::SolidMesh>& Gizmos::meshes() { return Rec().meshes; }
void Gizmos::Clear() {
  Rec().lines.clear();
  Rec().meshes.clear();
  Rec().color = Color(1.f);
  Rec().matrix = Mat4(1.f);
}

void Gizmos::CollectFromScene() {
  if (!active() || !Runtime::Exists()) return;
  Runtime::Get().ForEachObject(
      [](GameObject* go) {
        for (auto& c : go->components()) {
          // GizmoDrawer is an interface beside Component, so the cast gives null for components
          // that draw no gizmos.
          auto* d = dynamic_cast<GizmoDrawer*>(c.get());
          if (!d || !c->isActiveAndEnabled()) continue;
          // Reset before each drawer, so what one component sets does not carry over to the next.
          Rec().color = Color(1.f);
          Rec().matrix = Mat4(1.f);
          d->OnDrawGizmos();
        }
        return true;
      },
      false);
}

}  // namespace engine
