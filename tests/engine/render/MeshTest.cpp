// Procedural meshes: closed surfaces, outward winding and normals, sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMesh.h"

using namespace engine;

namespace {

using Key = std::tuple<long, long, long>;
// Rounds a position to a grid of 0.0001 units, so 0.5 becomes 5000. Vertices duplicated at one
// place for separate normals or texture coordinates then get equal keys, which exact float
// comparison could miss.
Key Weld(const Vec3& p) { return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)}; }

// Every edge between welded positions is used once in each direction.
std::string OpenEdges(const Mesh& m) {
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t i = 0; i < m.indices.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      // The modulo closes the triangle: its edges run 0 to 1, 1 to 2 and 2 to 0.
      Key a = Weld(m.positions[m.indices[i + e]]), b = Weld(m.positions[m.indices[i + (e + 1) % 3]]);
      edges[{a, b}]++;
    }
  int bad = 0;
  for (auto& [k, n] : edges) {
    // Neighbours wound the same way cross their shared edge in opposite directions. A missing
    // reverse means a hole, and a count of 2 means a doubled or flipped triangle; a lone triangle
    // would report 3. find() is used because operator[] would insert entries during the loop.
    auto rev = edges.find({k.second, k.first});
    if (n != 1 || rev == edges.end() || rev->second != 1) ++bad;
  }
  // An empty string means no problem, the same convention as Validate(), so a failed check prints
  // the reason.
  return bad ? std::to_string(bad) + " open or doubled edges" : "";
}

// The size is the full extent along each axis, not half of it.
struct Shape {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  Vec3 size;
};

std::vector<Shape> ClosedShapes() {
  return {{"Box", PrimitiveMesh::Box(Vec3(1, 2, 3)), {1, 2, 3}},
          {"Sphere", PrimitiveMesh::Sphere(0.5f, 24, 12), {1, 1, 1}},
          {"Cylinder", PrimitiveMesh::Cylinder(0.5f, 2.f, 20), {1, 2, 1}},
          {"Capsule", PrimitiveMesh::Capsule(0.5f, 2.f, 20, 10), {1, 2, 1}},
          {"Wedge", PrimitiveMesh::Wedge(Vec3(2, 1, 3)), {2, 1, 3}}};
}

TEST(PrimitiveMesh, ConvexShapesAreClosedAndWoundOutwards) {
  for (const Shape& s : ClosedShapes()) {
    SCOPED_TRACE(s.name);
    const Mesh& m = *s.mesh;
    EXPECT_EQ(m.Validate(), "");
    EXPECT_EQ(OpenEdges(m), "");
    // The mean of the vertices lies inside a convex shape, which makes it a valid reference for
    // "outwards". A concave shape added to the list could fail the facing check while being
    // correct.
    Vec3 centroid(0.f);
    for (auto& p : m.positions) centroid += p;
    centroid /= static_cast<float>(m.positions.size());
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
      const Vec3 face = glm::cross(b - a, c - a);
      // Stops the test here, because a zero cross product has no direction and the dot products
      // below would say nothing.
      ASSERT_GT(glm::length(face), 0.f) << "degenerate triangle " << i / 3;
      // Convex: every face looks away from the inside.
      EXPECT_GT(glm::dot(face, (a + b + c) / 3.f - centroid), 0.f) << "triangle " << i / 3 << " faces inwards";
      for (int k = 0; k < 3; ++k) {
        const Vec3 n = m.normals[m.indices[i + k]];
        EXPECT_NEAR(glm::length(n), 1.f, 1e-4f);
        // Smooth normals lean away from the flat face, so they need to be within 90 degrees of it,
        // not equal to it.
        EXPECT_GT(glm::dot(n, face), 0.f) << "vertex normal against the winding, triangle " << i / 3;
      }
    }
  }
}

TEST(PrimitiveMesh, BoundsMatchTheRequestedSizes) {
  for (const Shape& s : ClosedShapes()) {
    SCOPED_TRACE(s.name);
    EXPECT_NEAR(s.mesh->bounds.size().x, s.size.x, 1e-4f);
    EXPECT_NEAR(s.mesh->bounds.size().y, s.size.y, 1e-4f);
    EXPECT_NEAR(s.mesh->bounds.size().z, s.size.z, 1e-4f);
    EXPECT_NEAR(glm::length(s.mesh->bounds.center), 0.f, 1e-4f);
  }
}

TEST(PrimitiveMesh, SphereAndCapsuleSurfacesLieAtTheRadius) {
  auto sphere = PrimitiveMesh::Sphere(0.75f, 16, 8);
  for (auto& p : sphere->positions) EXPECT_NEAR(glm::length(p), 0.75f, 1e-4f);
  // The height includes both caps: 3 - 2 * 0.5 leaves a core 2 long. The top point (0, 1.5, 0)
  // clamps to y = 1 and lies 0.5 away.
  auto capsule = PrimitiveMesh::Capsule(0.5f, 3.f);
  for (auto& p : capsule->positions) {
    // Distance to the core segment from y = -1 to 1.
    Vec3 onAxis(0.f, std::clamp(p.y, -1.f, 1.f), 0.f);
    EXPECT_NEAR(glm::length(p - onAxis), 0.5f, 1e-4f);
  }
}

// Open surfaces have no inside to measure from, so the winding is compared with a given normal
// instead.
TEST(PrimitiveMesh, FlatShapesFaceTheirSide) {
  struct Case {
    std::shared_ptr<Mesh> mesh;
    Vec3 normal;
  };
  for (const Case& c : {Case{PrimitiveMesh::Plane(10.f, 4), {0, 1, 0}}, Case{PrimitiveMesh::Quad(), {0, 0, -1}}}) {
    // Without triangles the loop below would pass without checking anything.
    ASSERT_FALSE(c.mesh->indices.empty());
    for (size_t i = 0; i < c.mesh->indices.size(); i += 3) {
      const auto& p = c.mesh->positions;
      const auto& ix = c.mesh->indices;
      EXPECT_GT(glm::dot(glm::cross(p[ix[i + 1]] - p[ix[i]], p[ix[i + 2]] - p[ix[i]]), c.normal), 0.f);
    }
  }
  EXPECT_NEAR(PrimitiveMesh::Plane()->bounds.size().x, 10.f, 1e-4f);
}

TEST(PrimitiveMesh, BuiltinsByNameAreSharedAndUnknownNamesGiveNothing) {
  for (const std::string& n : PrimitiveMesh::BuiltinNames()) {
    auto m = PrimitiveMesh::Builtin(n);
    ASSERT_TRUE(m) << n;
    // Compares pointers: a second request must return the same mesh object, not an equal one.
    EXPECT_EQ(m, PrimitiveMesh::Builtin(n));
  }
  EXPECT_FALSE(PrimitiveMesh::Builtin("Teapot"));
}

TEST(Mesh, ValidateNamesTheProblemAndNormalsFollowWinding) {
  Mesh m;
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.indices = {0, 1, 2};
  EXPECT_EQ(m.Validate(), "");
  m.RecalculateNormals();
  // (0,1,0) x (1,0,0) = (0,0,-1): clockwise seen from -Z faces -Z.
  EXPECT_NEAR(m.normals[0].z, -1.f, 1e-5f);
  m.indices = {0, 1, 5};
  EXPECT_NE(m.Validate().find("index 5"), std::string::npos);
  m.indices = {0, 1};
  EXPECT_NE(m.Validate().find("multiple of 3"), std::string::npos);
  // The indices are made valid again so that the single uv for three positions is the one fault
  // left to report.
  m.indices = {0, 1, 2};
  m.uvs = {{0, 0}};
  EXPECT_NE(m.Validate().find("uvs"), std::string::npos);
}

}  // namespace
