#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

namespace engine {

// Triangle mesh on the CPU. Front faces wind clockwise seen from outside (in this
// left-handed world, cross(b - a, c - a) points out of the surface). Physics reads
// positions and indices for mesh colliders.
class Mesh {
 public:
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;  // optional: empty means white
  std::vector<uint32_t> indices;
  Bounds bounds;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
  void Clear();
  void RecalculateBounds();
  // Smooth normals from the triangles (area weighted).
  void RecalculateNormals();
  // Call after editing the arrays so the renderer uploads them again.
  void MarkChanged() { ++m_version; }
  unsigned long long version() const { return m_version; }
  // Empty when the mesh is usable; otherwise what is wrong with it.
  std::string Validate() const;

  mutable GpuSlot gpu;

 private:
  unsigned long long m_version = 1;
};

}  // namespace engine
