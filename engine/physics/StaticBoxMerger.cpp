/*
 * Reduces static boxes to fewer, larger ones by treating them as flat rectangles. Merge turns each
 * box into its own frame, groups those that agree in layer, material, rotation and vertical span,
 * and lets TryMerge absorb one rectangle into another until a whole pass changes nothing. The
 * rectangles left are turned back to world space, and their pieces still name the source colliders
 * and footprints.
 */
#include "engine/physics/StaticBoxMerger.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/physics/PhysicsInternals.h"

namespace engine {

namespace {
constexpr float kEps = 1e-3f;

long long Q(float v) { return std::llround(static_cast<double>(v) / kEps); }

struct Rect {
  float minX, maxX, minZ, maxZ;
  std::vector<MergedBox::Piece> pieces;
};

bool Near(float a, float b) { return std::fabs(a - b) <= kEps; }

// Two rectangles sharing one full side (or overlapping along it) make a rectangle.
bool TryMerge(Rect& a, Rect& b) {
  const bool sameX = Near(a.minX, b.minX) && Near(a.maxX, b.maxX);
  const bool sameZ = Near(a.minZ, b.minZ) && Near(a.maxZ, b.maxZ);
  const bool touchZ = a.minZ <= b.maxZ + kEps && b.minZ <= a.maxZ + kEps;
  const bool touchX = a.minX <= b.maxX + kEps && b.minX <= a.maxX + kEps;
  // Equal spans on one axis and contact on the other make the union a rectangle: x 0..2 and x 2..5
  // with the same z give x 0..5.
  if (!((sameX && touchZ) || (sameZ && touchX))) return false;
  a.minX = std::min(a.minX, b.minX);
  a.maxX = std::max(a.maxX, b.maxX);
  a.minZ = std::min(a.minZ, b.minZ);
  a.maxZ = std::max(a.maxZ, b.maxZ);
  a.pieces.insert(a.pieces.end(), b.pieces.begin(), b.pieces.end());
  return true;
}
}  // namespace

std::vector<std::unique_ptr<MergedBox>> StaticBoxMerger::Merge(const std::vector<Box>& boxes) {
  // Group by everything that must match: layer, material, orientation and the slab's
  // bottom and top in the box frame.
  using GroupKey = std::tuple<int, long long, long long, long long, long long, long long, long long, size_t>;
  struct Group {
    Quat rotation;
    float minY, maxY;
    PhysicMaterial material;
    int layer;
    std::vector<Rect> rects;
  };
  std::vector<PhysicMaterial> materials;
  std::map<GroupKey, Group> groups;
  for (const Box& b : boxes) {
    Quat r = glm::normalize(b.rotation);
    // q and -q are the same rotation; a non-negative w gives both one key.
    if (r.w < 0) r = -r;
    const Vec3 c = glm::inverse(r) * b.center;
    size_t mat = 0;
    while (mat < materials.size() && !(materials[mat] == b.material)) ++mat;
    if (mat == materials.size()) materials.push_back(b.material);
    const float minY = c.y - b.halfExtents.y, maxY = c.y + b.halfExtents.y;
    GroupKey key{b.layer, Q(r.x), Q(r.y), Q(r.z), Q(r.w), Q(minY), Q(maxY), mat};
    auto [it, inserted] = groups.try_emplace(key);
    Group& g = it->second;
    if (inserted) {
      g.rotation = r;
      g.minY = minY;
      g.maxY = maxY;
      g.material = b.material;
      g.layer = b.layer;
    }
    Rect rect{c.x - b.halfExtents.x, c.x + b.halfExtents.x, c.z - b.halfExtents.z, c.z + b.halfExtents.z, {}};
    rect.pieces.push_back(MergedBox::Piece{b.collider, rect.minX, rect.maxX, rect.minZ, rect.maxZ});
    g.rects.push_back(std::move(rect));
  }

  std::vector<std::unique_ptr<MergedBox>> out;
  for (auto& [key, g] : groups) {
    auto& rects = g.rects;
    // A grown rectangle may now fit one it failed to match before: a 2x2 floor first becomes two
    // strips, then one box.
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size();) {
          if (TryMerge(rects[i], rects[j])) {
            // j stays put, because the next rectangle has moved into its place.
            rects.erase(rects.begin() + static_cast<long>(j));
            changed = true;
          } else {
            ++j;
          }
        }
    }
    for (Rect& r : rects) {
      auto m = std::make_unique<MergedBox>();
      m->pieces = std::move(r.pieces);
      m->rotation = ToBt(g.rotation);
      m->material = g.material;
      m->layer = g.layer;
      m->center = g.rotation * Vec3((r.minX + r.maxX) * 0.5f, (g.minY + g.maxY) * 0.5f, (r.minZ + r.maxZ) * 0.5f);
      m->halfExtents = Vec3((r.maxX - r.minX) * 0.5f, (g.maxY - g.minY) * 0.5f, (r.maxZ - r.minZ) * 0.5f);
      out.push_back(std::move(m));
    }
  }
  return out;
}

}  // namespace engine
