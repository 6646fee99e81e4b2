#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TriangleSource.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh an object draws: either `mesh` or, when that is empty, the built-in mesh
// named by `meshName` ("Cube", "Sphere", ... as in PrimitiveMesh::Builtin).
class MeshFilter : public Component, public TriangleSource {
  TILTRUN_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<Mesh> mesh;
  std::string meshName;
  // The mesh to draw (resolving meshName); empty when neither is set or the name is unknown.
  std::shared_ptr<Mesh> sharedMesh() const;
  // Mesh colliders on the object take their shape from here.
  void Triangles(const std::vector<Vec3>*& positions, const std::vector<uint32_t>*& indices, uintptr_t& identity) const override;

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
