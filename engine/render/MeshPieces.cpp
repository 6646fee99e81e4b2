#include "engine/render/MeshPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Corner {
  Vec3 position{0.f}, normal{0.f, 1.f, 0.f};
  Vec2 uv{0.f};
  Color color{1.f};
  Vec3 world{0.f};      // where it is in the world: the cuts are planes there
  float towards = 0.f;  // the world normal's share towards the sun (only its sign is used)
};

Corner Lerp(const Corner& a, const Corner& b, float t) {
  Corner c;
  c.position = a.position + (b.position - a.position) * t;
  c.normal = a.normal + (b.normal - a.normal) * t;
  c.uv = a.uv + (b.uv - a.uv) * t;
  c.color = a.color + (b.color - a.color) * t;
  c.world = a.world + (b.world - a.world) * t;
  c.towards = a.towards + (b.towards - a.towards) * t;
  return c;
}

bool Before(const Vec3& a, const Vec3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// The part of a convex polygon between two planes across a world axis. A point where an
// edge crosses a plane is made from the edge's ends in the order of their positions, so
// the polygon on the other side of the edge (a neighbouring triangle, or the rest of the
// same one cut before) gets the very same point and no pixel falls through the seam.
void Clip(const std::vector<Corner>& in, int axis, float a, float b, std::vector<Corner>& out) {
  out.clear();
  for (size_t e = 0; e < in.size(); ++e) {
    const Corner &cp = in[e], &cq = in[(e + 1) % in.size()];
    const float p = cp.world[axis], q = cq.world[axis];
    if (p >= a && p <= b) out.push_back(cp);
    const bool inOrder = Before(cp.position, cq.position);
    const Corner &c0 = inOrder ? cp : cq, &c1 = inOrder ? cq : cp;
    const bool up = q > p;
    const float planes[2] = {up ? a : b, up ? b : a};
    for (float plane : planes) {
      if (!std::isfinite(plane)) continue;
      const bool crosses = up ? (p < plane && q > plane) : (p > plane && q < plane);
      if (crosses) out.push_back(Lerp(c0, c1, (plane - c0.world[axis]) / (c1.world[axis] - c0.world[axis])));
    }
  }
}

// Cuts along one world axis: planes from `lo` over `extent`, in `count` equal slices.
struct Cuts {
  int axis = 0, count = 1;
  float lo = 0.f, extent = 0.f;
  float At(int k) const {
    return k <= 0 ? -INFINITY : (k >= count ? INFINITY : lo + extent * static_cast<float>(k) / static_cast<float>(count));
  }
  // The slices the triangle reaches into (touching a boundary is not reaching into it);
  // one flat across the axis belongs to one slice.
  std::pair<int, int> Reach(float smin, float smax) const {
    int first = count - 1, last = 0;
    for (int k = 0; k < count; ++k) {
      const float a = At(k), b = At(k + 1);
      const bool inside = smin == smax ? (smin >= a && (smin < b || k == count - 1)) : (smax > a && smin < b);
      if (inside) first = std::min(first, k), last = std::max(last, k);
    }
    return {first, last};
  }
};

struct Bucket {
  Mesh mesh;
  Bounds bounds;
  bool any = false;
};

}  // namespace

std::vector<MeshPiece> MeshPieces::Split(const Mesh& mesh, const Mat4& model, float slice, const Vec3* sunTravel) {
  const size_t n = mesh.positions.size();
  const int triangles = mesh.triangleCount();
  if (n == 0 || triangles == 0 || triangles > kMaxTriangles) return {};
  Bounds world;
  std::vector<Vec3> at(n);
  for (size_t i = 0; i < n; ++i) {
    at[i] = Vec3(model * Vec4(mesh.positions[i], 1.f));
    if (i == 0) world = Bounds(at[i], Vec3(0.f));
    else world.Encapsulate(at[i]);
  }
  // Slices along the longer horizontal axis; a wide floor also in strips across it, so
  // the strip away from a wall's shadow is drawn without shadow lookups.
  Cuts along, across;
  along.axis = world.size().x >= world.size().z ? 0 : 2;
  across.axis = 2 - along.axis;
  for (Cuts* c : {&along, &across}) {
    const float size = c == &along ? slice : slice * kAcrossShare;
    c->lo = world.min()[c->axis];
    c->extent = world.size()[c->axis];
    c->count = size > 0.f && c->extent > size * 1.5f ? static_cast<int>(std::ceil(c->extent / size)) : 1;
  }
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));

  std::vector<Corner> corners(n);
  for (size_t i = 0; i < n; ++i) {
    Corner& c = corners[i];
    c.position = mesh.positions[i];
    if (i < mesh.normals.size()) c.normal = mesh.normals[i];
    if (i < mesh.uvs.size()) c.uv = mesh.uvs[i];
    if (i < mesh.colors.size()) c.color = mesh.colors[i];
    c.world = at[i];
    c.towards = sunTravel ? -glm::dot(normalMatrix * c.normal, *sunTravel) : 1.f;
  }

  std::vector<Bucket> buckets(static_cast<size_t>(along.count * across.count) * 2);
  std::vector<Corner> triangle(3), strip, polygon;
  for (int t = 0; t < triangles; ++t) {
    const uint32_t idx[3] = {mesh.indices[static_cast<size_t>(t) * 3], mesh.indices[static_cast<size_t>(t) * 3 + 1],
                             mesh.indices[static_cast<size_t>(t) * 3 + 2]};
    if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;  // the upload skips these too
    Vec3 tmin(INFINITY), tmax(-INFINITY);
    for (int e = 0; e < 3; ++e) {
      triangle[static_cast<size_t>(e)] = corners[idx[e]];
      tmin = glm::min(tmin, at[idx[e]]);
      tmax = glm::max(tmax, at[idx[e]]);
    }
    const auto [k0, k1] = along.Reach(tmin[along.axis], tmax[along.axis]);
    const auto [j0, j1] = across.Reach(tmin[across.axis], tmax[across.axis]);
    for (int k = k0; k <= k1; ++k) {
      Clip(triangle, along.axis, along.At(k), along.At(k + 1), strip);
      for (int j = j0; j <= j1; ++j) {
        Clip(strip, across.axis, across.At(j), across.At(j + 1), polygon);
        for (size_t v = 1; v + 1 < polygon.size(); ++v) {
          const Corner* tri[3] = {&polygon[0], &polygon[v], &polygon[v + 1]};
          const bool facing = tri[0]->towards > 0.f || tri[1]->towards > 0.f || tri[2]->towards > 0.f;
          Bucket& bucket = buckets[static_cast<size_t>(k * across.count + j) * 2 + (facing ? 1 : 0)];
          for (const Corner* c : tri) {
            bucket.mesh.indices.push_back(static_cast<uint32_t>(bucket.mesh.positions.size()));
            bucket.mesh.positions.push_back(c->position);
            bucket.mesh.normals.push_back(c->normal);
            bucket.mesh.uvs.push_back(c->uv);
            if (!mesh.colors.empty()) bucket.mesh.colors.push_back(c->color);
            if (!bucket.any) bucket.bounds = Bounds(c->world, Vec3(0.f));
            else bucket.bounds.Encapsulate(c->world);
            bucket.any = true;
          }
        }
      }
    }
  }
  auto all = std::make_shared<Mesh>();
  all->name = mesh.name + " pieces";
  const bool colored = !mesh.colors.empty();
  std::vector<MeshPiece> pieces;
  for (int facing = 0; facing < 2; ++facing)
    for (size_t i = static_cast<size_t>(facing); i < buckets.size(); i += 2) {
      const Bucket& b = buckets[i];
      if (!b.any) continue;
      const auto base = static_cast<uint32_t>(all->positions.size());
      const auto first = static_cast<uint32_t>(all->indices.size());
      all->positions.insert(all->positions.end(), b.mesh.positions.begin(), b.mesh.positions.end());
      all->normals.insert(all->normals.end(), b.mesh.normals.begin(), b.mesh.normals.end());
      all->uvs.insert(all->uvs.end(), b.mesh.uvs.begin(), b.mesh.uvs.end());
      if (colored) all->colors.insert(all->colors.end(), b.mesh.colors.begin(), b.mesh.colors.end());
      for (uint32_t ix : b.mesh.indices) all->indices.push_back(base + ix);
      pieces.push_back({all, first, static_cast<uint32_t>(b.mesh.indices.size()), b.bounds, facing == 1});
    }
  if (pieces.size() <= 1) return {};
  all->RecalculateBounds();
  return pieces;
}

const std::vector<MeshPiece>* MeshPieceCache::Get(const void* owner, const std::shared_ptr<Mesh>& mesh, const Mat4& model, float slice,
                                                  const Vec3* sunTravel, unsigned frame) {
  if (!mesh || (slice <= 0.f && !sunTravel) || mesh->triangleCount() > MeshPieces::kMaxTriangles) return nullptr;
  Entry& e = m_entries[(slice > 0.f ? 1 : 0) | (sunTravel ? 2 : 0)][owner];
  e.lastUsed = frame;
  const Vec3 sun = sunTravel ? *sunTravel : Vec3(0.f);
  const bool same = e.mesh.lock() == mesh && e.version == mesh->version() && e.model == model && e.slice == slice && e.sun == sun;
  if (!same) {
    // Seen for the first time, or moved: wait for it to stand still a frame.
    e.mesh = mesh;
    e.version = mesh->version();
    e.model = model;
    e.slice = slice;
    e.sun = sun;
    e.built = false;
    e.pieces.clear();
    return nullptr;
  }
  if (!e.built) {
    e.pieces = MeshPieces::Split(*mesh, model, slice, sunTravel);
    e.built = true;
  }
  return e.pieces.empty() ? nullptr : &e.pieces;
}

void MeshPieceCache::Trim(unsigned frame) {
  for (auto& kind : m_entries)
    for (auto it = kind.begin(); it != kind.end();) it = frame - it->second.lastUsed > 300 ? kind.erase(it) : std::next(it);
}

size_t MeshPieceCache::size() const {
  size_t s = 0;
  for (const auto& kind : m_entries) s += kind.size();
  return s;
}

}  // namespace engine
