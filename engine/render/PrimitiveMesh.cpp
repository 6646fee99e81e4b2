/*
 * Builds meshes by appending vertices and triangles to a Builder, which settles each triangle's
 * winding from an outward direction, so the shapes need not order corners with care. Round sides
 * are given as profile rows and spun by Revolve, while flat parts go through Quad, Disc or single
 * triangles. Each shape ends with Done, which computes the bounds and gives the mesh away. Builtin
 * keeps the default-sized shapes in one cache, so its callers share mesh objects.
 */
#include "engine/render/PrimitiveMesh.h"

#include <cmath>
#include <map>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Positions, normals and uvs grow together, so an index from Vertex fits all three arrays.
struct Builder {
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  uint32_t Vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
    mesh->positions.push_back(p);
    mesh->normals.push_back(n);
    mesh->uvs.push_back(uv);
    return static_cast<uint32_t>(mesh->positions.size() - 1);
  }
  // Adds the triangle wound so that it faces `outward`; degenerate ones are dropped.
  void Triangle(uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    const auto& p = mesh->positions;
    Vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The cross product is twice the triangle's area long, so this drops triangles that collapse
    // at a pole. The limit is absolute: right-angled ones with both legs under about 0.0003 go
    // too.
    if (glm::dot(n, n) < 1e-14f) return;
    // Swapping two corners reverses the cross product, so afterwards (b - a) x (c - a) points to
    // the outward side.
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    mesh->indices.insert(mesh->indices.end(), {a, b, c});
  }
  // A flat quad from four corners in order around it.
  void Quad(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& normal) {
    // Each quad gets four vertices of its own, which keeps the edges between faces hard. It is
    // split along the diagonal from p0 to p2.
    uint32_t a = Vertex(p0, normal, {0.f, 0.f}), b = Vertex(p1, normal, {1.f, 0.f});
    uint32_t c = Vertex(p2, normal, {1.f, 1.f}), d = Vertex(p3, normal, {0.f, 1.f});
    Triangle(a, b, c, normal);
    Triangle(a, c, d, normal);
  }
  std::shared_ptr<Mesh> Done(const char* name) {
    mesh->name = name;
    // The bounds cover what has been added so far, so this has to come after the last vertex.
    mesh->RecalculateBounds();
    return mesh;
  }
};

// Rows of a surface of revolution around Y: each row has a height, a radius and the
// normal's (radial, vertical) parts; rows are joined into bands of quads.
struct Row {
  // The normal's parts need not have unit length, since Revolve normalises them; v is the row's
  // texture coordinate.
  float y, radius, nr, ny, v;
};

// Each row gets segments + 1 vertices: the last lies where the first does but has u = 1, so the
// texture does not run backwards across the closing quad. With 32 segments the stride is 33.
// Starting from base lets the surface join a builder that already holds vertices.
void Revolve(Builder& b, const std::vector<Row>& rows, int segments) {
  const uint32_t base = static_cast<uint32_t>(b.mesh->positions.size());
  for (const Row& r : rows)
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::cos(phi), sz = std::sin(phi);
      b.Vertex({r.radius * cx, r.y, r.radius * sz}, glm::normalize(Vec3(r.nr * cx, r.ny, r.nr * sz)),
               {static_cast<float>(s) / static_cast<float>(segments), r.v});
    }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(s);
      uint32_t c = a + stride;
      auto& p = b.mesh->positions;
      Vec3 mid = (p[a] + p[a + 1] + p[c] + p[c + 1]) * 0.25f;
      Vec3 out = (b.mesh->normals[a] + b.mesh->normals[a + 1] + b.mesh->normals[c] + b.mesh->normals[c + 1]);
      // The corner normals tell which side is outside. Where they cancel out, the direction from
      // the origin to the quad's centre is used instead.
      if (glm::dot(out, out) < 1e-12f) out = mid;
      // Where one row has radius 0, one of these two triangles has no area and Triangle drops it,
      // which leaves a simple fan at the pole.
      b.Triangle(a, a + 1, c + 1, out);
      b.Triangle(a, c + 1, c, out);
    }
}

// The rim repeats the side's positions with the cap's flat normal, so the edge is shaded sharp. ny
// is 1 for a cap facing up and -1 for one facing down.
void Disc(Builder& b, float y, float radius, int segments, float ny) {
  const Vec3 n{0.f, ny, 0.f};
  uint32_t centre = b.Vertex({0.f, y, 0.f}, n, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.mesh->positions.size());
  for (int s = 0; s <= segments; ++s) {
    float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    b.Vertex({radius * std::cos(phi), y, radius * std::sin(phi)}, n, {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int s = 0; s < segments; ++s) b.Triangle(centre, first + static_cast<uint32_t>(s), first + static_cast<uint32_t>(s) + 1, n);
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.f, -1.f}) {
      Vec3 n{0.f};
      n[axis] = sign;
      Vec3 u{0.f}, v{0.f};
      // The half edges u and v lie along the two other axes, wrapping past Z: for axis 0 they are
      // Y and Z, for axis 2 they are X and Y.
      u[(axis + 1) % 3] = h[(axis + 1) % 3];
      v[(axis + 2) % 3] = h[(axis + 2) % 3];
      Vec3 c = n * h[axis];
      b.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return b.Done("Cube");
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
  Builder b;
  // Fewer than 3 segments or 2 rings could not enclose a volume.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    // theta goes from 0 at the top pole to pi at the bottom, so with 16 rings row 8 is the
    // equator.
    float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    rows.push_back({radius * std::cos(theta), radius * std::sin(theta), std::sin(theta), std::cos(theta),
                    1.f - static_cast<float>(r) / static_cast<float>(rings)});
  }
  Revolve(b, rows, segments);
  return b.Done("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Revolve(b, {{h, radius, 1.f, 0.f, 1.f}, {-h, radius, 1.f, 0.f, 0.f}}, segments);
  Disc(b, h, radius, segments, 1.f);
  Disc(b, -h, radius, segments, -1.f);
  return b.Done("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  segments = std::max(segments, 3);
  // Made even so that one row falls exactly on the equator: 7 rings become 6.
  rings = std::max(rings / 2 * 2, 2);
  // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
  // the radius gives 0, and the capsule becomes a sphere.
  const float offset = std::max(height * 0.5f - radius, 0.f);
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    auto row = [&](float dy) {
      float y = radius * std::cos(theta) + dy;
      rows.push_back({y, radius * std::sin(theta), std::sin(theta), std::cos(theta), 0.5f + 0.5f * y / std::max(height * 0.5f, radius)});
    };
    if (r < rings / 2) row(offset);
    else if (r == rings / 2) {
      // The equator is added twice, once for each hemisphere, and the band between the two copies
      // is the straight side. With offset 0 that band has no area and is dropped.
      row(offset);
      row(-offset);
    } else row(-offset);
  }
  Revolve(b, rows, segments);
  return b.Done("Capsule");
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float size, int subdivisions) {
  Builder b;
  subdivisions = std::max(subdivisions, 1);
  const Vec3 up{0.f, 1.f, 0.f};
  const float step = size / static_cast<float>(subdivisions), h = size * 0.5f;
  for (int z = 0; z <= subdivisions; ++z)
    for (int x = 0; x <= subdivisions; ++x)
      b.Vertex({-h + step * static_cast<float>(x), 0.f, -h + step * static_cast<float>(z)}, up,
               {static_cast<float>(x) / static_cast<float>(subdivisions), static_cast<float>(z) / static_cast<float>(subdivisions)});
  // Vertices are stored row by row along X: 10 subdivisions give 11 x 11 = 121 vertices and 200
  // triangles.
  const uint32_t stride = static_cast<uint32_t>(subdivisions + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(subdivisions); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(subdivisions); ++x) {
      uint32_t a = z * stride + x;
      b.Triangle(a, a + 1, a + stride + 1, up);
      b.Triangle(a, a + stride + 1, a + stride, up);
    }
  return b.Done("Plane");
}

std::shared_ptr<Mesh> PrimitiveMesh::Quad(float size) {
  Builder b;
  const float h = size * 0.5f;
  b.Quad({-h, -h, 0.f}, {h, -h, 0.f}, {h, h, 0.f}, {-h, h, 0.f}, {0.f, 0.f, -1.f});
  return b.Done("Quad");
}

std::shared_ptr<Mesh> PrimitiveMesh::Wedge(const Vec3& size) {
  Builder b;
  const Vec3 h = size * 0.5f;
  // Bottom, back and slope.
  b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {0.f, -1.f, 0.f});
  b.Quad({-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {0.f, 0.f, 1.f});
  // The slope climbs along (0, size.y, size.z); this vector is perpendicular to it and points up
  // and to the front, about (0, 0.71, -0.71) for a unit wedge.
  const Vec3 slope = glm::normalize(Vec3(0.f, size.z, -size.y));
  b.Quad({-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, slope);
  // Two side triangles.
  for (float sx : {-1.f, 1.f}) {
    const Vec3 n{sx, 0.f, 0.f};
    uint32_t a = b.Vertex({sx * h.x, -h.y, -h.z}, n, {0.f, 0.f});
    uint32_t c = b.Vertex({sx * h.x, -h.y, h.z}, n, {1.f, 0.f});
    uint32_t d = b.Vertex({sx * h.x, h.y, h.z}, n, {1.f, 1.f});
    b.Triangle(a, c, d, n);
  }
  return b.Done("Wedge");
}

// The cache holds a reference, so a built mesh stays alive, and a change to it shows for everyone
// using that name. "Wedge" and "Ramp" are separate entries with a mesh each. Unknown names are not
// cached.
std::shared_ptr<Mesh> PrimitiveMesh::Builtin(const std::string& name) {
  static std::map<std::string, std::shared_ptr<Mesh>> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  std::shared_ptr<Mesh> m;
  if (name == "Cube") m = Box();
  else if (name == "Sphere") m = Sphere();
  else if (name == "Cylinder") m = Cylinder();
  else if (name == "Capsule") m = Capsule();
  else if (name == "Plane") m = Plane();
  else if (name == "Quad") m = Quad();
  else if (name == "Wedge" || name == "Ramp") m = Wedge();
  if (m) cache[name] = m;
  return m;
}

// Has to be kept in step by hand with the names tested in Builtin.
std::vector<std::string> PrimitiveMesh::BuiltinNames() { return {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad", "Wedge", "Ramp"}; }

}  // namespace engine
