/*
 * Builds materials and reads their properties, with a neutral fallback for a name that was never
 * set: zero, the identity matrix, no texture, offset 0 or scale 1. The constructors end in the one
 * taking a shader, which gives each new material a white "_Color".
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material() : Material(Shader::Find("Standard")) {}
Material::Material(const std::string& shaderName) : Material(Shader::Find(shaderName)) {}
Material::Material(std::shared_ptr<Shader> shader) : m_shader(std::move(shader)) {
  m_props.SetVector("_Color", Color(1.f));
  if (m_shader && m_shader->name == "Transparent") renderQueue = 3000;
}

// A null shader is ignored, keeping the current one. The queue is only ever raised here: 2000
// becomes 3000 for "Transparent", a custom 2600 stays, and switching back to an opaque shader
// leaves 3000 in place.
void Material::setShader(std::shared_ptr<Shader> s) {
  if (!s) return;
  m_shader = std::move(s);
  if (m_shader->name == "Transparent" && renderQueue < 2500) renderQueue = 3000;
}

float Material::GetFloat(const std::string& n) const {
  const float* f = m_props.FindFloat(n);
  return f ? *f : 0.f;
}
Color Material::GetColor(const std::string& n) const {
  const Vec4* v = m_props.FindVector(n);
  return v ? *v : Color(0.f);
}
Mat4 Material::GetMatrix(const std::string& n) const {
  const Mat4* m = m_props.FindMatrix(n);
  return m ? *m : Mat4(1.f);
}
std::shared_ptr<Texture> Material::GetTexture(const std::string& n) const {
  auto* t = m_props.FindTexture(n);
  return t ? t->texture : nullptr;
}
Vec2 Material::GetTextureOffset(const std::string& n) const {
  auto* t = m_props.FindTexture(n);
  return t ? t->offset : Vec2(0.f);
}
Vec2 Material::GetTextureScale(const std::string& n) const {
  auto* t = m_props.FindTexture(n);
  return t ? t->scale : Vec2(1.f);
}

std::shared_ptr<Material> Material::Lit(const Color& color, float glossiness) {
  auto m = std::make_shared<Material>("Standard");
  m->setColor(color);
  m->SetFloat("_Glossiness", glossiness);
  return m;
}

// Every caller gets the same object, so an edit through this pointer shows on everything drawn
// with it.
std::shared_ptr<Material> Material::Default() {
  static std::shared_ptr<Material> m = [] {
    auto d = Lit(Color(0.8f, 0.8f, 0.8f, 1.f));
    d->name = "Default-Material";
    return d;
  }();
  return m;
}

}  // namespace engine
