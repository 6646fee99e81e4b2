#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A component that holds triangles in its object's local space (the mesh filter). Mesh
// colliders read their shape through it, so physics never depends on the renderer.
class TriangleSource {
 public:
  virtual ~TriangleSource() = default;
  // Leaves the pointers null when there are no triangles. `identity` changes whenever
  // the triangles do, so a collider knows when to rebuild its shape.
  virtual void Triangles(const std::vector<Vec3>*& positions, const std::vector<uint32_t>*& indices, uintptr_t& identity) const = 0;
};

}  // namespace engine
