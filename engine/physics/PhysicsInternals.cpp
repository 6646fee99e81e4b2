#include "engine/physics/PhysicsInternals.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------- lookups

Collider* MergedBox::PieceAt(const btVector3& worldPoint) const {
  if (pieces.empty()) return nullptr;
  const Vec3 p = glm::inverse(FromBt(rotation)) * FromBt(worldPoint);
  auto inside = [&](const Piece& q) {
    constexpr float e = 1e-3f;
    return p.x >= q.minX - e && p.x <= q.maxX + e && p.z >= q.minZ - e && p.z <= q.maxZ + e;
  };
  if (lastPiece < pieces.size() && inside(pieces[lastPiece])) return pieces[lastPiece].collider;
  size_t best = 0;
  float bestDistance = 1e30f;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& q = pieces[i];
    if (inside(q)) {
      lastPiece = i;
      return q.collider;
    }
    const float dx = std::max({q.minX - p.x, 0.f, p.x - q.maxX}), dz = std::max({q.minZ - p.z, 0.f, p.z - q.maxZ});
    if (dx * dx + dz * dz < bestDistance) {
      bestDistance = dx * dx + dz * dz;
      best = i;
    }
  }
  return pieces[best].collider;
}

Collider* PhysObject::ColliderAt(int childIndex, const btVector3& worldPoint) const {
  if (merged) return merged->PieceAt(worldPoint);
  if (collider) return collider->collider;
  if (rb && !rb->children.empty()) {
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->children.size())) return rb->children[static_cast<size_t>(childIndex)]->collider;
    return rb->children.front()->collider;
  }
  return nullptr;
}

const PhysicMaterial* PhysObject::MaterialAt(int childIndex) const {
  if (merged) return &merged->material;
  if (collider) return &collider->builtMaterial;
  if (rb && !rb->children.empty()) {
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->children.size()))
      return &rb->children[static_cast<size_t>(childIndex)]->builtMaterial;
    return &rb->children.front()->builtMaterial;
  }
  return nullptr;
}

}  // namespace engine
