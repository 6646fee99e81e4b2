#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/render/Mesh.h"

namespace engine {

// A component that draws authoring helpers implements this; the renderer calls it each
// frame in editor mode (--editor) only.
class GizmoDrawer {
 public:
  virtual ~GizmoDrawer() = default;
  virtual void OnDrawGizmos() = 0;
};

// Authoring helpers drawn over the scene, only in editor mode. Calls made outside
// editor mode record nothing. Positions go through `matrix` (identity by default).
class Gizmos {
 public:
  struct LineVertex {
    Vec3 position;
    Color color;
  };
  struct SolidMesh {
    std::shared_ptr<Mesh> mesh;
    Mat4 matrix;
    Color color;
    bool wire;
  };

  static Color color();
  static void setColor(const Color& c);
  static Mat4 matrix();
  static void setMatrix(const Mat4& m);

  static void DrawLine(const Vec3& from, const Vec3& to);
  static void DrawRay(const Vec3& from, const Vec3& direction) { DrawLine(from, from + direction); }
  static void DrawWireSphere(const Vec3& center, float radius);
  static void DrawSphere(const Vec3& center, float radius);
  static void DrawWireCube(const Vec3& center, const Vec3& size);
  static void DrawCube(const Vec3& center, const Vec3& size);
  static void DrawMesh(std::shared_ptr<Mesh> mesh, const Vec3& position = Vec3(0.f), const Quat& rotation = QuatIdentity(),
                       const Vec3& scale = Vec3(1.f));
  static void DrawWireMesh(std::shared_ptr<Mesh> mesh, const Vec3& position = Vec3(0.f), const Quat& rotation = QuatIdentity(),
                           const Vec3& scale = Vec3(1.f));

  // Whether calls record anything (editor mode).
  static bool active();
  // What this frame recorded; the renderer draws it then calls Clear.
  static const std::vector<LineVertex>& lines();
  static const std::vector<SolidMesh>& meshes();
  static void Clear();
  // Asks every enabled GizmoDrawer component to draw.
  static void CollectFromScene();
};

// What the gizmos of one run recorded, owned by its runtime: drawing left from a run
// that ended never shows in the next.
struct GizmoRecording final : Service {
  Color color{1.f, 1.f, 1.f, 1.f};
  Mat4 matrix{1.f};
  std::vector<Gizmos::LineVertex> lines;
  std::vector<Gizmos::SolidMesh> meshes;

  // The current runtime's, made on first use.
  static GizmoRecording& Current();
};

}  // namespace engine
