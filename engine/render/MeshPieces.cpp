#include "engine/render/MeshPieces.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Corner {
  Vec3 position{0.f}, normal{0.f, 1.f, 0.f};
  Vec2 uv{0.f};
  Color color{1.f};
  float along = 0.f;   // world coordinate on the slicing axis
  float towards = 0.f;  // the world normal's share towards the sun (only its sign is used)
};

Corner Lerp(const Corner& a, const Corner& b, float t) {
  Corner c;
  c.position = a.position + (b.position - a.position) * t;
  c.normal = a.normal + (b.normal - a.normal) * t;
  c.uv = a.uv + (b.uv - a.uv) * t;
  c.color = a.color + (b.color - a.color) * t;
  c.along = a.along + (b.along - a.along) * t;
  c.towards = a.towards + (b.towards - a.towards) * t;
  return c;
}

bool Before(const Vec3& a, const Vec3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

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
  const int axis = world.size().x >= world.size().z ? 0 : 2;
  const float lo = world.min()[axis], extent = world.size()[axis];
  const int slices = slice > 0.f && extent > slice * 1.5f ? static_cast<int>(std::ceil(extent / slice)) : 1;
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));

  std::vector<Corner> corners(n);
  for (size_t i = 0; i < n; ++i) {
    Corner& c = corners[i];
    c.position = mesh.positions[i];
    if (i < mesh.normals.size()) c.normal = mesh.normals[i];
    if (i < mesh.uvs.size()) c.uv = mesh.uvs[i];
    if (i < mesh.colors.size()) c.color = mesh.colors[i];
    c.along = at[i][axis];
    c.towards = sunTravel ? -glm::dot(normalMatrix * c.normal, *sunTravel) : 1.f;
  }
  auto cut = [&](int k) { return k <= 0 ? -INFINITY : (k >= slices ? INFINITY : lo + extent * static_cast<float>(k) / static_cast<float>(slices)); };

  std::vector<Bucket> buckets(static_cast<size_t>(slices) * 2);
  std::vector<Corner> polygon;
  for (int t = 0; t < triangles; ++t) {
    const uint32_t idx[3] = {mesh.indices[static_cast<size_t>(t) * 3], mesh.indices[static_cast<size_t>(t) * 3 + 1],
                             mesh.indices[static_cast<size_t>(t) * 3 + 2]};
    if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;  // the upload skips these too
    float smin = INFINITY, smax = -INFINITY;
    for (uint32_t i : idx) {
      smin = std::min(smin, corners[i].along);
      smax = std::max(smax, corners[i].along);
    }
    for (int k = 0; k < slices; ++k) {
      const float a = cut(k), b = cut(k + 1);
      // A triangle flat across the axis belongs to one slice; others to every slice they
      // reach into (touching a boundary is not reaching into it).
      const bool inside = smin == smax ? (smin >= a && (smin < b || k == slices - 1)) : (smax > a && smin < b);
      if (!inside) continue;
      // The triangle within [a, b], walked in its own order. A point where an edge crosses
      // a boundary is made from the edge's ends in the order of their positions, so the
      // triangle on the other side of the edge (a box's faces have corners of their own)
      // gets the very same point and no pixel falls through the seam.
      polygon.clear();
      for (int e = 0; e < 3; ++e) {
        const uint32_t p = idx[e], q = idx[(e + 1) % 3];
        const Corner &cp = corners[p], &cq = corners[q];
        if (cp.along >= a && cp.along <= b) polygon.push_back(cp);
        const bool inOrder = Before(mesh.positions[p], mesh.positions[q]);
        const Corner &c0 = inOrder ? cp : cq, &c1 = inOrder ? cq : cp;
        auto crossing = [&](float plane) { return Lerp(c0, c1, (plane - c0.along) / (c1.along - c0.along)); };
        const bool up = cq.along > cp.along;
        const float planes[2] = {up ? a : b, up ? b : a};
        for (float plane : planes) {
          if (!std::isfinite(plane)) continue;
          const bool crosses = up ? (cp.along < plane && cq.along > plane) : (cp.along > plane && cq.along < plane);
          if (crosses) polygon.push_back(crossing(plane));
        }
      }
      for (size_t v = 1; v + 1 < polygon.size(); ++v) {
        const Corner* tri[3] = {&polygon[0], &polygon[v], &polygon[v + 1]};
        const bool facing = tri[0]->towards > 0.f || tri[1]->towards > 0.f || tri[2]->towards > 0.f;
        Bucket& bucket = buckets[static_cast<size_t>(k) * 2 + (facing ? 1 : 0)];
        for (const Corner* c : tri) {
          bucket.mesh.indices.push_back(static_cast<uint32_t>(bucket.mesh.positions.size()));
          bucket.mesh.positions.push_back(c->position);
          bucket.mesh.normals.push_back(c->normal);
          bucket.mesh.uvs.push_back(c->uv);
          if (!mesh.colors.empty()) bucket.mesh.colors.push_back(c->color);
          const Vec3 w = Vec3(model * Vec4(c->position, 1.f));
          if (!bucket.any) bucket.bounds = Bounds(w, Vec3(0.f));
          else bucket.bounds.Encapsulate(w);
          bucket.any = true;
        }
      }
    }
  }
  std::vector<MeshPiece> pieces;
  for (size_t i = 0; i < buckets.size(); ++i) {
    Bucket& b = buckets[i];
    if (!b.any) continue;
    b.mesh.name = mesh.name + " piece";
    b.mesh.RecalculateBounds();
    pieces.push_back({std::make_shared<Mesh>(std::move(b.mesh)), b.bounds, (i % 2) == 1});
  }
  if (pieces.size() <= 1) return {};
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
