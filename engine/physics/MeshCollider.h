#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// Triangles for static level geometry: set with SetTriangles, or taken from the
// MeshFilter on the same object. Under a dynamic body (or with `convex`) it collides
// as the convex hull of its vertices.
class MeshCollider : public Collider {
  TILTRUN_COMPONENT(MeshCollider)
 public:
  bool convex = false;

  // Own triangles in local space; replaces whatever the MeshFilter holds.
  void SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices);
  // Back to the MeshFilter's mesh.
  void ClearTriangles();

  ShapeKey shapeKey() const override;
  btCollisionShape* CreateShape(const Vec3& scale, bool forDynamicBody) const override;

 private:
  struct Triangles {
    std::vector<Vec3> positions;
    std::vector<uint32_t> indices;
  };
  // Shared between copies: the triangles do not change after SetTriangles.
  std::shared_ptr<const Triangles> m_triangles;
  void Source(const std::vector<Vec3>*& positions, const std::vector<uint32_t>*& indices, uintptr_t& identity) const;
};

}  // namespace engine
