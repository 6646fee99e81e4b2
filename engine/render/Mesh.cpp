/*
 * Maintains the data derived from a mesh's arrays and checks that the arrays fit together. Clear
 * and RecalculateNormals raise the version so the renderer uploads again; RecalculateBounds
 * touches only the box.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::Clear() {
  positions.clear();
  normals.clear();
  uvs.clear();
  colors.clear();
  indices.clear();
  bounds = Bounds();
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = Bounds();
    return;
  }
  Vec3 lo = positions[0], hi = positions[0];
  for (const Vec3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::MinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vec3(0.f));
  // Leftover indices are ignored: 7 indices give two triangles.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // The cross product is twice the triangle's area long (legs 2 and 3 give 6), so adding it
    // unnormalized lets larger triangles weigh more.
    Vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) {
    float len = glm::length(n);
    // Vertices without a usable triangle sum to zero and get an up vector, avoiding a division by
    // zero.
    n = len > 0.f ? n / len : Vec3(0.f, 1.f, 0.f);
  }
  MarkChanged();
}

// Reports the first problem found. An empty mesh passes, as do absent normals, uvs or colors.
std::string Mesh::Validate() const {
  if (indices.size() % 3 != 0) return "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (uint32_t i : indices)
    if (i >= positions.size()) return "index " + std::to_string(i) + " is past the " + std::to_string(positions.size()) + " vertices";
  if (!normals.empty() && normals.size() != positions.size()) return "normals do not match the vertex count";
  if (!uvs.empty() && uvs.size() != positions.size()) return "uvs do not match the vertex count";
  if (!colors.empty() && colors.size() != positions.size()) return "colors do not match the vertex count";
  return {};
}

}  // namespace engine
