#include "engine/render/MeshFilter.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

namespace {
std::string BuiltinList() {
  std::string list;
  for (const auto& n : PrimitiveMesh::BuiltinNames()) list += (list.empty() ? "" : ", ") + n;
  return list;
}
}  // namespace


void MeshFilter::Triangles(const std::vector<Vec3>*& positions, const std::vector<uint32_t>*& indices, uintptr_t& identity) const {
  auto m = sharedMesh();
  if (!m) return;
  positions = &m->positions;
  indices = &m->indices;
  // The mesh object and its edit count: a changed mesh rebuilds the shape.
  identity = reinterpret_cast<uintptr_t>(m.get()) ^ static_cast<uintptr_t>(m->version() * 0x9E3779B97F4A7C15ull);
}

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

// Reflection of this file's types; the folder's list calls it.
void RegisterMeshFilterTypes() {
  // Scene files name a built-in mesh; a wrong name is refused when the file loads.
  auto reg = Register<MeshFilter>("MeshFilter", "Component");
  FieldInfo f;
  f.name = "meshName";
  f.expects = "a built-in mesh name (" + BuiltinList() + ")";
  f.read = [](Object& o, const Value& v, FieldContext* ctx) {
    std::string name;
    FieldCodec<std::string>::Read(v, name, ctx);
    const auto names = PrimitiveMesh::BuiltinNames();
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
      throw FieldError("no built-in mesh named '" + name + "' (built-in meshes: " + BuiltinList() + ")");
    static_cast<MeshFilter&>(o).meshName = name;
  };
  f.write = [](const Object& o) { return Value(static_cast<const MeshFilter&>(o).meshName); };
  reg.info().fields.push_back(std::move(f));
}

}  // namespace engine
