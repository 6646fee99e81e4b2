#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ShaderProperties.h"

namespace engine {

// A named surface shader and the properties it declares. The backend picks its GPU
// program by name; the declared list answers Material::HasProperty. Global values set
// here reach every shader that reads them and no material overrides.
class Shader {
 public:
  enum class Kind { Float, Color, Vector, Texture, Matrix };
  struct Property {
    std::string name;
    Kind kind;
  };

  std::string name;
  std::vector<Property> properties;
  bool lit = true;
  bool HasProperty(const std::string& propertyName) const;

  // "Standard" (lit, shadows, fog), "Unlit", "Reflective" (lit, mixes in _ReflectionTex
  // through _ProjMatrix), "Transparent" (lit, alpha blended), "Bumped" (lit, normal map
  // _BumpMap at _MainTex's tiling, lit also by _LightmapDir / _LightmapColor with the
  // _SpecCube texture as its baked shine). Unknown names log an
  // error and give "Standard".
  static std::shared_ptr<Shader> Find(const std::string& name);
  static bool Exists(const std::string& name);
  static void Add(std::shared_ptr<Shader> shader);

  static void SetGlobalFloat(const std::string& n, float v) { Globals().SetFloat(n, v); }
  static void SetGlobalColor(const std::string& n, const Color& c) { Globals().SetVector(n, c); }
  static void SetGlobalVector(const std::string& n, const Vec4& v) { Globals().SetVector(n, v); }
  static void SetGlobalMatrix(const std::string& n, const Mat4& m) { Globals().SetMatrix(n, m); }
  static void SetGlobalTexture(const std::string& n, std::shared_ptr<Texture> t) { Globals().SetTexture(n, std::move(t)); }
  static ShaderProperties& Globals();
};

}  // namespace engine
