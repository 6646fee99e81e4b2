/*
 * Tracks enabled renderers and manages each one's material list, where a parallel list of flags
 * records which entries belong to this renderer alone. The shared setters store materials as they
 * come and clear the flags; material() and materials() replace unflagged entries with private
 * copies before returning them. Scene loading goes through the shared setters, so materials stay
 * shared until someone asks for an instance.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/MeshFilter.h"

namespace engine {


namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

// The copy points at the same materials but owns none of them. Carrying the flags over would make
// both renderers edit one instance.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), castShadows(other.castShadows), receiveShadows(other.receiveShadows), m_materials(other.m_materials) {
  m_ownInstance.assign(m_materials.size(), false);
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Enabled(); }

void MeshRenderer::OnEnable() { Enabled().push_back(this); }
void MeshRenderer::OnDisable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
  m_visible = false;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
  if (m_materials.empty()) m_materials.push_back(std::move(m));
  else m_materials[0] = std::move(m);
  m_ownInstance.assign(m_materials.size(), false);
}

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  m_materials = std::move(list);
  m_ownInstance.assign(m_materials.size(), false);
}

// An empty list first gets the default material, which is then copied like any other, so edits
// never reach the global default. The result is null if the first slot holds null.
std::shared_ptr<Material> MeshRenderer::material() {
  if (m_materials.empty()) setSharedMaterial(Material::Default());
  return materials()[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  // Flags must line up with the materials by index before the loop reads them.
  m_ownInstance.resize(m_materials.size(), false);
  for (size_t i = 0; i < m_materials.size(); ++i) {
    // Owned entries are kept, so repeated calls return the same instance and earlier edits
    // persist. Null slots stay null.
    if (m_ownInstance[i] || !m_materials[i]) continue;
    auto copy = std::make_shared<Material>(*m_materials[i]);
    copy->name = m_materials[i]->name + " (Instance)";
    m_materials[i] = copy;
    m_ownInstance[i] = true;
  }
  return m_materials;
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> m) {
  setSharedMaterial(std::move(m));
  m_ownInstance.assign(m_materials.size(), false);
  // Marks the given material as this renderer's own, so material() returns that very object rather
  // than a copy. The caller should not expect it to be cloned.
  if (!m_ownInstance.empty()) m_ownInstance[0] = true;
}

Bounds MeshRenderer::bounds() const {
  auto* f = GetComponent<MeshFilter>();
  auto mesh = f ? f->sharedMesh() : nullptr;
  // Without a mesh the result is a zero-size box at the object's position, so callers still get a
  // usable place.
  if (!mesh) return Bounds(transform()->position(), Vec3(0.f));
  return mesh->bounds.Transformed(transform()->localToWorldMatrix());
}

// Listener components on the same object are told first, then the event's subscribers, which also
// receive the camera.
void MeshRenderer::NotifyWillRender(Camera* camera) {
  for (auto& c : gameObject()->components())
    if (auto* l = dynamic_cast<WillRenderObjectListener*>(c.get()); l && c->isActiveAndEnabled()) l->OnWillRenderObject();
  willRenderObject.Invoke(camera);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterMeshRendererTypes() {
  // Scene files: "castShadows", "receiveShadows", "material" (the first material, an
  // object as MaterialCodec.h describes) and "materials" (the whole list).
  auto reg = Register<MeshRenderer>("MeshRenderer", "Component")
                 .Field("castShadows", &MeshRenderer::castShadows)
                 .Field("receiveShadows", &MeshRenderer::receiveShadows);
  using One = FieldCodec<std::shared_ptr<Material>>;
  using List = FieldCodec<std::vector<std::shared_ptr<Material>>>;
  FieldInfo one;
  one.name = "material";
  one.expects = One::Expect();
  one.read = [](Object& o, const Value& v, FieldContext* ctx) {
    auto& r = static_cast<MeshRenderer&>(o);
    auto m = r.sharedMaterial();
    One::Read(v, m, ctx);
    // Null empties the list; passing it to setSharedMaterial would leave one slot holding null. A
    // real material replaces the first slot only.
    if (m) r.setSharedMaterial(m);
    else r.setSharedMaterials({});
  };
  // Written only for a single material; "materials" carries longer lists (and is read
  // after "material", keys being in name order).
  one.write = [](const Object& o) {
    auto& list = static_cast<const MeshRenderer&>(o).sharedMaterials();
    return list.size() == 1 ? One::Write(list[0]) : Value();
  };
  FieldInfo many;
  many.name = "materials";
  many.expects = "a list of material objects";
  many.read = [](Object& o, const Value& v, FieldContext* ctx) {
    auto& r = static_cast<MeshRenderer&>(o);
    auto list = r.sharedMaterials();
    // Entries read over the current ones, so an override may change one value of each.
    if (!v.is_array()) throw FieldError("expected " + List::Expect() + ", got " + DescribeJson(v));
    // A shorter array drops the extra materials, and a longer one adds null slots. With two
    // current materials and three entries, the third is read from a fresh "Standard" base.
    list.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        One::Read(v[i], list[i], ctx);
      } catch (FieldError& e) {
        // Puts the index before the nested location, so the error names the failing entry. The
        // renderer's list is still untouched at this point, because it is set only after every
        // entry has been read.
        throw FieldError(e.what(), "[" + std::to_string(i) + "]" + e.where);
      }
    }
    r.setSharedMaterials(std::move(list));
  };
  many.write = [](const Object& o) { return List::Write(static_cast<const MeshRenderer&>(o).sharedMaterials()); };
  reg.info().fields.push_back(std::move(one));
  reg.info().fields.push_back(std::move(many));
}

}  // namespace engine
