#pragma once
#include <memory>
#include <string>

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

// Shader plus property values by name. Renderers share materials; MeshRenderer::material()
// makes a renderer its own copy so changes stay on that object.
class Material {
 public:
  Material();
  explicit Material(const std::string& shaderName);
  explicit Material(std::shared_ptr<Shader> shader);
  Material(const Material& other) = default;

  std::string name;
  const std::shared_ptr<Shader>& shader() const { return m_shader; }
  void setShader(std::shared_ptr<Shader> s);
  // Draw order bucket: below 2500 opaque, from 2500 up transparent (back to front).
  int renderQueue = 2000;

  // "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void setColor(const Color& c) { SetColor("_Color", c); }
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void setMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void setMainTextureOffset(const Vec2& o) { SetTextureOffset("_MainTex", o); }
  Vec2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void setMainTextureScale(const Vec2& s) { SetTextureScale("_MainTex", s); }

  // Declared by the shader, or set on this material.
  bool HasProperty(const std::string& n) const { return (m_shader && m_shader->HasProperty(n)) || m_props.Has(n); }
  void SetFloat(const std::string& n, float v) { m_props.SetFloat(n, v); }
  float GetFloat(const std::string& n) const;
  void SetInt(const std::string& n, int v) { m_props.SetFloat(n, static_cast<float>(v)); }
  void SetColor(const std::string& n, const Color& c) { m_props.SetVector(n, c); }
  Color GetColor(const std::string& n) const;
  void SetVector(const std::string& n, const Vec4& v) { m_props.SetVector(n, v); }
  Vec4 GetVector(const std::string& n) const { return GetColor(n); }
  void SetMatrix(const std::string& n, const Mat4& m) { m_props.SetMatrix(n, m); }
  Mat4 GetMatrix(const std::string& n) const;
  void SetTexture(const std::string& n, std::shared_ptr<Texture> t) { m_props.SetTexture(n, std::move(t)); }
  std::shared_ptr<Texture> GetTexture(const std::string& n) const;
  void SetTextureOffset(const std::string& n, const Vec2& o) { m_props.SetTextureOffset(n, o); }
  Vec2 GetTextureOffset(const std::string& n) const;
  void SetTextureScale(const std::string& n, const Vec2& s) { m_props.SetTextureScale(n, s); }
  Vec2 GetTextureScale(const std::string& n) const;

  const ShaderProperties& properties() const { return m_props; }
  bool transparent() const { return renderQueue >= 2500; }

  // A lit opaque material of one colour.
  static std::shared_ptr<Material> Lit(const Color& color, float glossiness = 0.2f);
  // The material renderers without one are drawn with.
  static std::shared_ptr<Material> Default();

 private:
  std::shared_ptr<Shader> m_shader;
  ShaderProperties m_props;
};

}  // namespace engine
