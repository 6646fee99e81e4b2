/*
 * Keeps a process-wide list of lights that enable and disable callbacks add to and remove from,
 * and picks the sun from it. List order is the order of enabling, so the sun is the directional
 * light enabled longest ago. The list holds plain pointers and owns nothing.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"

namespace engine {


namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }
void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() {
  auto& l = Enabled();
  // Removing keeps the order of the remaining lights. With directional lights A then B enabled, A
  // is the sun; disabling and re-enabling A puts it behind B, which then takes over.
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Light* Light::sun() {
  for (Light* l : Enabled())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterLightTypes() {
  RegisterEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});
  RegisterEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
  Register<Light>("Light", "Component")
                        .Field("type", &Light::type)
                        .Field("color", &Light::color)
                        .Field("intensity", &Light::intensity)
                        .Field("shadows", &Light::shadows)
                        .Field("shadowStrength", &Light::shadowStrength)
                        .Field("shadowBias", &Light::shadowBias)
                        .Field("shadowNormalBias", &Light::shadowNormalBias)
                        .Field("range", &Light::range)
                        .Field("spotAngle", &Light::spotAngle)
                        .Field("flareBrightness", &Light::flareBrightness);
}

}  // namespace engine
