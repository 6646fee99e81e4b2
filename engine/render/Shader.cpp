/*
 * Keeps one table of shaders by name, filled with the five built-in ones on first use, and one set
 * of global property values. Find, Exists and Add share the table, so adding a shader under a
 * taken name replaces it for later lookups, while holders of the old pointer keep the old shader.
 */
#include "engine/render/Shader.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Registry() {
  static std::map<std::string, std::shared_ptr<Shader>> shaders = [] {
    using K = Shader::Kind;
    std::map<std::string, std::shared_ptr<Shader>> m;
    auto make = [&](const std::string& name, bool lit, std::vector<Shader::Property> props) {
      auto s = std::make_shared<Shader>();
      s->name = name;
      s->lit = lit;
      s->properties = std::move(props);
      m[name] = s;
    };
    std::vector<Shader::Property> standard = {{"_Color", K::Color}, {"_MainTex", K::Texture}, {"_Glossiness", K::Float},
                                              {"_EmissionColor", K::Color}};
    make("Standard", true, standard);
    make("Transparent", true, standard);
    make("Unlit", false, {{"_Color", K::Color}, {"_MainTex", K::Texture}});
    // A copy, so the properties added here do not appear in Standard or Transparent.
    auto reflective = standard;
    reflective.push_back({"_ReflectionTex", K::Texture});
    reflective.push_back({"_ProjMatrix", K::Matrix});
    reflective.push_back({"_Reflectivity", K::Float});
    make("Reflective", true, reflective);
    // Normal-mapped, with the baked light of the scene's BumpLightMap (global values).
    auto bumped = standard;
    bumped.push_back({"_BumpMap", K::Texture});
    bumped.push_back({"_LightmapDir", K::Color});
    bumped.push_back({"_LightmapColor", K::Color});
    bumped.push_back({"_SpecCube", K::Texture});
    make("Bumped", true, bumped);
    return m;
  }();
  return shaders;
}
}  // namespace

// Compares names only, case included; the kind of the property plays no part.
bool Shader::HasProperty(const std::string& propertyName) const {
  for (auto& p : properties)
    if (p.name == propertyName) return true;
  return false;
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
  auto& r = Registry();
  auto it = r.find(name);
  if (it != r.end()) return it->second;
  Log::Error("Shader '" + name + "' does not exist; using Standard");
  // Looked up at the time of the call, so a Standard replaced through Add is also the fallback.
  return r["Standard"];
}

bool Shader::Exists(const std::string& name) { return Registry().count(name) != 0; }
void Shader::Add(std::shared_ptr<Shader> shader) {
  // std::move is only a cast here: the pointer is emptied inside the assignment, after its name
  // has served as the key. Null is ignored.
  if (shader) Registry()[shader->name] = std::move(shader);
}

ShaderProperties& Shader::Globals() {
  static ShaderProperties globals;
  return globals;
}

}  // namespace engine
