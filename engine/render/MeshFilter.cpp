#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

static auto reg = Register<MeshFilter>("MeshFilter", "Component");

std::shared_ptr<Mesh> MeshFilter::sharedMesh() const {
  if (mesh || meshName.empty()) return mesh;
  auto m = PrimitiveMesh::Builtin(meshName);
  if (!m) {
    static std::string reported;
    if (reported != Path() + meshName) {
      reported = Path() + meshName;
      Log::Error("MeshFilter field \"mesh\": no built-in mesh named '" + meshName + "'", this);
    }
  }
  return m;
}

}  // namespace engine
