#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/MeshFilter.h"

namespace engine {

static auto reg = Register<MeshRenderer>("MeshRenderer", "Component");

namespace {
std::vector<MeshRenderer*>& Enabled() {
  static std::vector<MeshRenderer*> list;
  return list;
}
}  // namespace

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

std::shared_ptr<Material> MeshRenderer::material() {
  if (m_materials.empty()) setSharedMaterial(Material::Default());
  return materials()[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
  m_ownInstance.resize(m_materials.size(), false);
  for (size_t i = 0; i < m_materials.size(); ++i) {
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
  if (!m_ownInstance.empty()) m_ownInstance[0] = true;
}

Bounds MeshRenderer::bounds() const {
  auto* f = GetComponent<MeshFilter>();
  auto mesh = f ? f->sharedMesh() : nullptr;
  if (!mesh) return Bounds(transform()->position(), Vec3(0.f));
  return mesh->bounds.Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::NotifyWillRender(Camera* camera) {
  for (auto& c : gameObject()->components())
    if (auto* l = dynamic_cast<WillRenderObjectListener*>(c.get()); l && c->isActiveAndEnabled()) l->OnWillRenderObject();
  willRenderObject.Invoke(camera);
}

}  // namespace engine
