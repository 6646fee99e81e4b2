/*
 * Supplies triangle geometry to Bullet, either as a triangle mesh for static bodies or as a convex
 * hull. Source picks where the triangles come from, and both the shape key and CreateShape go
 * through it, so they agree on the geometry in use.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/core/TriangleSource.h"

namespace engine {

namespace {

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
 public:
  // The base is constructed before m_mesh, so mesh.get() is read before the move empties it.
  // Bullet keeps only a pointer to the triangles, hence the shape has to own them.
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh) : btBvhTriangleMeshShape(mesh.get(), true), m_mesh(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> m_mesh;
};
}  // namespace

void MeshCollider::SetTriangles(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
  // The new block is allocated while the old one is still held, so its address, which is the
  // identity in the shape key, differs from the one it replaces. Copies sharing the old block keep
  // their triangles.
  auto t = std::make_shared<Triangles>();
  t->positions = std::move(positions);
  t->indices = std::move(indices);
  m_triangles = std::move(t);
}

void MeshCollider::ClearTriangles() { m_triangles.reset(); }

void MeshCollider::Source(const std::vector<Vec3>*& positions, const std::vector<uint32_t>*& indices, uintptr_t& identity) const {
  positions = nullptr;
  indices = nullptr;
  identity = 0;
  // Own triangles win over a TriangleSource on the object. With neither, the pointers stay null
  // and the identity 0, which CreateShape answers with null.
  if (m_triangles) {
    positions = &m_triangles->positions;
    indices = &m_triangles->indices;
    identity = reinterpret_cast<uintptr_t>(m_triangles.get());
    return;
  }
  if (!gameObject()) return;
  if (auto* source = gameObject()->GetComponent<TriangleSource>()) source->Triangles(positions, indices, identity);
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  const std::vector<Vec3>* p;
  const std::vector<uint32_t>* i;
  uintptr_t id;
  Source(p, i, id);
  return ShapeKey{{convex ? 1.f : 0.f}, id};
}

btCollisionShape* MeshCollider::CreateShape(const Vec3& scale, bool forDynamicBody) const {
  const std::vector<Vec3>* positions;
  const std::vector<uint32_t>* indices;
  uintptr_t id;
  Source(positions, indices, id);
  if (!positions || positions->empty()) return nullptr;
  // Bullet's BVH triangle mesh is meant for static bodies, so a dynamic one gets the hull, which
  // uses the vertices and ignores the indices.
  if (convex || forDynamicBody) {
    auto* hull = new btConvexHullShape();
    // Passing false puts off the bounds update, so it runs once after the loop and not for every
    // point.
    for (const Vec3& p : *positions) hull->addPoint(ToBt(p * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  const size_t n = positions->size();
  int bad = 0;
  // Leftover indices that do not fill a triangle are ignored: 7 indices give two triangles. Adding
  // 2 to t avoids the unsigned wrap that size() - 2 would have on a short list.
  for (size_t t = 0; t + 2 < indices->size(); t += 3) {
    const uint32_t a = (*indices)[t], b = (*indices)[t + 1], c = (*indices)[t + 2];
    if (a >= n || b >= n || c >= n) {
      ++bad;
      continue;
    }
    mesh->addTriangle(ToBt((*positions)[a] * scale), ToBt((*positions)[b] * scale), ToBt((*positions)[c] * scale), false);
  }
  if (bad > 0) Log::Error("Mesh collider skipped " + std::to_string(bad) + " triangles with out-of-range indices", this);
  // Reached with no indices or when every triangle was skipped; there is nothing to build a tree
  // from.
  if (mesh->getNumTriangles() == 0) return nullptr;
  return new OwnedMeshShape(std::move(mesh));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterMeshColliderTypes() {
  Register<MeshCollider>("MeshCollider", "Collider").Field("convex", &MeshCollider::convex);
}

}  // namespace engine
