/*
 * Answers shadow queries by intersecting boxes, without touching the map itself. Begin sets the
 * sweep and empties the caster list, AddCaster stores each caster's oriented box with that sweep
 * already applied, and MayShadow then tests a receiver against the stored list. Begin must
 * therefore come before the casters, and the casters before the queries.
 */
#include "engine/render/ShadowReach.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Meshes this large are taken as not convex rather than checked (a check is triangles
// times vertices).
constexpr size_t kMaxConvexCheck = 1u << 20;

}  // namespace

void ShadowReach::Begin(const Vec3& sunTravel, float depth) {
  // A negative depth counts as zero, which leaves each volume as just the caster's box. The
  // convexity cache is kept, since it does not depend on the sun.
  m_sweep = glm::normalize(sunTravel) * std::max(depth, 0.f);
  m_casters.clear();
}

bool ShadowReach::IsConvex(const Mesh& mesh) {
  const size_t tris = mesh.indices.size() / 3;
  // Fewer than four triangles cannot enclose a solid, so a two-triangle quad is not convex and its
  // own volume still counts against it.
  if (tris < 4 || tris * mesh.positions.size() > kMaxConvexCheck) return false;
  const float tol = 1e-4f * std::max(glm::length(mesh.bounds.extents), 1e-3f);
  for (size_t t = 0; t < tris; ++t) {
    const Vec3& a = mesh.positions[mesh.indices[t * 3]];
    const Vec3 n = glm::cross(mesh.positions[mesh.indices[t * 3 + 1]] - a, mesh.positions[mesh.indices[t * 3 + 2]] - a);
    const float len = glm::length(n);
    if (len < 1e-12f) continue;  // a sliver says nothing
    for (const Vec3& p : mesh.positions)
      if (glm::dot(n, p - a) / len > tol) return false;  // outward is cross(b - a, c - a)
  }
  return true;
}

bool ShadowReach::Convex(const Mesh& mesh) {
  auto it = m_convex.find(&mesh);
  // An entry holds only while the mesh's version is unchanged; otherwise the costly check runs
  // again and overwrites it.
  if (it != m_convex.end() && it->second.version == mesh.version()) return it->second.convex;
  const bool convex = IsConvex(mesh);
  m_convex[&mesh] = {mesh.version(), convex};
  return convex;
}

void ShadowReach::AddCaster(const void* owner, const Mesh& mesh, const Mat4& model) {
  Caster c;
  c.owner = owner;
  c.convex = Convex(mesh);
  c.center = Vec3(model * Vec4(mesh.bounds.center, 1.f));
  for (int i = 0; i < 3; ++i) {
    c.dir[i] = Vec3(model[i]);
    c.axis[i] = c.dir[i] * mesh.bounds.extents[i];
  }
  // Summed absolute half axes give the world box's half size: a unit cube turned 45 degrees about
  // y reaches 0.354 + 0.354 = 0.707 along x.
  const Vec3 reach = glm::abs(c.axis[0]) + glm::abs(c.axis[1]) + glm::abs(c.axis[2]);
  c.swept = Bounds::MinMax(glm::min(c.center, c.center + m_sweep) - reach, glm::max(c.center, c.center + m_sweep) + reach);
  m_casters.push_back(c);
}

bool ShadowReach::MayShadow(const Bounds& box, const void* owner, bool bumped) const {
  const Vec3 lo = box.min(), hi = box.max();
  for (const Caster& c : m_casters) {
    if (c.owner == owner && c.convex && !bumped) continue;
    const Vec3 clo = c.swept.min(), chi = c.swept.max();
    if (chi.x < lo.x + kTouch || chi.y < lo.y + kTouch || chi.z < lo.z + kTouch || hi.x < clo.x + kTouch || hi.y < clo.y + kTouch ||
        hi.z < clo.z + kTouch)
      continue;
    // Separating axes between the swept box (the caster's box plus the sweep segment)
    // and the receiver's box: the faces and edges of both, and the sweep's edges.
    const Vec3 world[3] = {Vec3(1.f, 0.f, 0.f), Vec3(0.f, 1.f, 0.f), Vec3(0.f, 0.f, 1.f)};
    Vec3 axes[21];
    int n = 0;
    // Built from dir because a flat box has a zero axis, which would lose its face normals.
    for (int i = 0; i < 3; ++i) axes[n++] = glm::cross(c.dir[(i + 1) % 3], c.dir[(i + 2) % 3]);
    for (int i = 0; i < 3; ++i) axes[n++] = world[i];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) axes[n++] = glm::cross(c.dir[i], world[j]);
    for (int i = 0; i < 3; ++i) axes[n++] = glm::cross(m_sweep, c.dir[i]);
    for (int j = 0; j < 3; ++j) axes[n++] = glm::cross(m_sweep, world[j]);
    bool separated = false;
    for (int k = 0; k < n && !separated; ++k) {
      const float len = glm::length(axes[k]);
      // Parallel edges give a near-zero cross product, which has no direction to test.
      if (len < 1e-6f) continue;
      const Vec3 a = axes[k] / len;
      const float cc = glm::dot(c.center, a);
      const float cr = std::abs(glm::dot(c.axis[0], a)) + std::abs(glm::dot(c.axis[1], a)) + std::abs(glm::dot(c.axis[2], a));
      const float s = glm::dot(m_sweep, a);
      // The sweep stretches the interval on one side only: cc 0, cr 1 and s -5 give -6 to 1.
      const float cmin = cc - cr + std::min(s, 0.f), cmax = cc + cr + std::max(s, 0.f);
      const float bc = glm::dot(box.center, a);
      const float br = glm::dot(box.extents, glm::abs(a));
      separated = cmax < bc - br + kTouch || bc + br < cmin + kTouch;
    }
    if (!separated) return true;
  }
  return false;
}

}  // namespace engine
