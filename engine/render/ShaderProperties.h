/*
 * Stores shader values in four maps, one for each kind, keyed by property name. Setters create or
 * overwrite an entry, the Find calls give null for a name that was not set, and the map getters
 * let a caller walk all values. The maps do not check each other, so one name can hold a float and
 * a vector at once.
 */
#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Values handed to shaders by property name ("_Color", "_MainTex", "_ProjMatrix").
// Colours and vectors share one slot kind; a texture slot also carries its offset and
// scale (the "_ST" pair: scale in xy, offset in zw).
class ShaderProperties {
 public:
  // The default scale of 1 and offset of 0 leave texture coordinates as they are.
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    Vec2 scale{1.f};
    Vec2 offset{0.f};
  };

  void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
  void SetVector(const std::string& name, const Vec4& v) { m_vectors[name] = v; }
  void SetMatrix(const std::string& name, const Mat4& m) { m_matrices[name] = m; }
  // Replaces only the texture; a scale or offset set earlier stays.
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { m_textures[name].texture = std::move(t); }
  // May come before SetTexture: the slot is then made with a null texture, and HasTexture already
  // answers true.
  void SetTextureOffset(const std::string& name, const Vec2& o) { m_textures[name].offset = o; }
  void SetTextureScale(const std::string& name, const Vec2& s) { m_textures[name].scale = s; }

  bool HasFloat(const std::string& name) const { return m_floats.count(name) != 0; }
  bool HasVector(const std::string& name) const { return m_vectors.count(name) != 0; }
  bool HasMatrix(const std::string& name) const { return m_matrices.count(name) != 0; }
  bool HasTexture(const std::string& name) const { return m_textures.count(name) != 0; }
  bool Has(const std::string& name) const { return HasFloat(name) || HasVector(name) || HasMatrix(name) || HasTexture(name); }

  // The pointer leads into the map: it survives adding other names and sees later writes to this
  // one, but Clear leaves it dangling.
  const float* FindFloat(const std::string& name) const { return Find(m_floats, name); }
  const Vec4* FindVector(const std::string& name) const { return Find(m_vectors, name); }
  const Mat4* FindMatrix(const std::string& name) const { return Find(m_matrices, name); }
  // A slot found here can still hold a null texture, so test both.
  const TextureSlot* FindTexture(const std::string& name) const { return Find(m_textures, name); }

  const std::map<std::string, float>& floats() const { return m_floats; }
  const std::map<std::string, Vec4>& vectors() const { return m_vectors; }
  const std::map<std::string, Mat4>& matrices() const { return m_matrices; }
  const std::map<std::string, TextureSlot>& textures() const { return m_textures; }
  void Clear() {
    m_floats.clear();
    m_vectors.clear();
    m_matrices.clear();
    m_textures.clear();
  }

 private:
  template <class M>
  static const typename M::mapped_type* Find(const M& m, const std::string& name) {
    // Uses find because operator[] would insert the missing name, and then the Has calls would
    // report it as set.
    auto it = m.find(name);
    return it == m.end() ? nullptr : &it->second;
  }
  std::map<std::string, float> m_floats;
  std::map<std::string, Vec4> m_vectors;
  std::map<std::string, Mat4> m_matrices;
  std::map<std::string, TextureSlot> m_textures;
};

}  // namespace engine
