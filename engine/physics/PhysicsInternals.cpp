/*
 * Traces a contact point or ray hit back to the collider and material behind it. One Bullet object
 * can stand for several colliders, so a lookup tries a merged slab first, then a lone collider,
 * then the children of a compound body. For slabs, BuildGrid sorts the pieces into XZ cells, and
 * PieceAt searches those cells and remembers its last hit.
 */
#include "engine/physics/PhysicsInternals.h"

#include <algorithm>
#include <cmath>

namespace engine {

// ---------------------------------------------------------------- lookups

void MergedBox::BuildGrid() {
  grid.clear();
  cellsX = cellsZ = 0;
  // A quaternion with |w| near 1 turns by almost nothing, whichever its sign, so PieceAt can skip
  // the inverse rotation.
  axisAligned = std::fabs(std::fabs(rotation.w()) - 1.f) < 1e-7f;
  if (pieces.empty()) return;
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f, sizeX = 0, sizeZ = 0;
  for (const Piece& q : pieces) {
    minX = std::min(minX, q.minX);
    maxX = std::max(maxX, q.maxX);
    minZ = std::min(minZ, q.minZ);
    maxZ = std::max(maxZ, q.maxZ);
    sizeX += q.maxX - q.minX;
    sizeZ += q.maxZ - q.minZ;
  }
  // Cells about the size of an average piece, at most 256 a side.
  const float n = static_cast<float>(pieces.size());
  // Four pieces 2 wide in a row 8 long give a cell of 2 and so 4 cells. The 1e-3 floor keeps the
  // divisions below away from zero.
  cellX = std::max({sizeX / n, (maxX - minX) / 256.f, 1e-3f});
  cellZ = std::max({sizeZ / n, (maxZ - minZ) / 256.f, 1e-3f});
  gridMinX = minX;
  gridMinZ = minZ;
  cellsX = std::max(1, static_cast<int>(std::ceil((maxX - minX) / cellX)));
  cellsZ = std::max(1, static_cast<int>(std::ceil((maxZ - minZ) / cellZ)));
  grid.assign(static_cast<size_t>(cellsX * cellsZ), {});
  auto cell = [](float v, float origin, float size, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / size)), 0, count - 1);
  };
  for (uint32_t i = 0; i < pieces.size(); ++i) {
    const Piece& q = pieces[i];
    // The far edge is pulled in a little so a piece ending on a cell border stays out of the next
    // cell: with size 2, an edge at 2 would fall in cell 1, but 1.9999 falls in cell 0.
    const int x0 = cell(q.minX, minX, cellX, cellsX), x1 = cell(q.maxX - 1e-4f, minX, cellX, cellsX);
    const int z0 = cell(q.minZ, minZ, cellZ, cellsZ), z1 = cell(q.maxZ - 1e-4f, minZ, cellZ, cellsZ);
    for (int x = x0; x <= x1; ++x)
      for (int z = z0; z <= z1; ++z) grid[static_cast<size_t>(z * cellsX + x)].push_back(i);
  }
}

Collider* MergedBox::PieceAt(const btVector3& worldPoint) const {
  if (grid.empty()) return nullptr;
  // Only the rotation is undone, not the slab's centre, because piece bounds are measured from the
  // world origin along the slab's axes.
  const Vec3 p = axisAligned ? FromBt(worldPoint) : glm::inverse(FromBt(rotation)) * FromBt(worldPoint);
  const int cx = std::clamp(static_cast<int>(std::floor((p.x - gridMinX) / cellX)), 0, cellsX - 1);
  const int cz = std::clamp(static_cast<int>(std::floor((p.z - gridMinZ) / cellZ)), 0, cellsZ - 1);
  constexpr float e = 1e-4f;
  auto inside = [&](const Piece& q) { return q.collider && p.x >= q.minX - e && p.x <= q.maxX + e && p.z >= q.minZ - e && p.z <= q.maxZ + e; };
  // Points of one manifold come one after another, mostly on one piece.
  if (hint < pieces.size() && inside(pieces[hint])) return pieces[hint].collider;
  for (uint32_t i : grid[static_cast<size_t>(cz * cellsX + cx)]) {
    if (inside(pieces[i])) {
      hint = i;
      return pieces[i].collider;
    }
  }
  // The point's cell and its neighbours hold every piece within a cell of it.
  Collider* best = nullptr;
  // Squared distance to each piece's rectangle, zero inside it. Slots whose collider has left are
  // null and skipped.
  float bestDistance = 1e30f;
  for (int z = std::max(0, cz - 1); z <= std::min(cellsZ - 1, cz + 1); ++z)
    for (int x = std::max(0, cx - 1); x <= std::min(cellsX - 1, cx + 1); ++x)
      for (uint32_t i : grid[static_cast<size_t>(z * cellsX + x)]) {
        const Piece& q = pieces[i];
        if (!q.collider) continue;
        const float dx = std::max({q.minX - p.x, 0.f, p.x - q.maxX}), dz = std::max({q.minZ - p.z, 0.f, p.z - q.maxZ});
        const float d = dx * dx + dz * dz;
        if (d < bestDistance) {
          bestDistance = d;
          best = q.collider;
          if (d == 0.f) return best;
        }
      }
  if (best) return best;
  for (const Piece& q : pieces)  // far off the grid (a side face of a big piece)
    if (q.collider) {
      const float dx = std::max({q.minX - p.x, 0.f, p.x - q.maxX}), dz = std::max({q.minZ - p.z, 0.f, p.z - q.maxZ});
      if (dx * dx + dz * dz < bestDistance) {
        bestDistance = dx * dx + dz * dz;
        best = q.collider;
      }
    }
  return best;
}

Collider* PhysObject::ColliderAt(int childIndex, const btVector3& worldPoint) const {
  // A trigger riding on a body has both collider and rb set, so the lone collider must be tested
  // before the body's children.
  if (merged) return merged->PieceAt(worldPoint);
  if (collider) return collider->collider;
  if (rb && !rb->children.empty()) {
    // An index outside the children falls back to the first child.
    if (childIndex >= 0 && childIndex < static_cast<int>(rb->children.size())) return rb->children[static_cast<size_t>(childIndex)]->collider;
    return rb->children.front()->collider;
  }
  return nullptr;
}

const PhysicMaterial* PhysObject::MaterialAt(int childIndex) const {
  // Materials are the copies taken when the shapes were built, so edits show only after a rebuild.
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
