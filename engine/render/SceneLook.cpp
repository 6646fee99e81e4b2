/*
 * Copies one component's look into the shared RenderSettings, when it is enabled or through the
 * reflected Apply command. The last look applied wins, and this class puts nothing back when one
 * is disabled. A field edited on an enabled component has no effect until Apply runs again.
 */
#include "engine/render/SceneLook.h"

#include "engine/data/TypeInfo.h"

namespace engine {


void SceneLook::OnEnable() { Apply(); }

// Writes all ten values whatever the fog mode, so nothing of the look applied before lingers among
// them.
void SceneLook::Apply() {
  RenderSettings::setFog(fog);
  RenderSettings::setFogColor(fogColor);
  RenderSettings::setFogMode(fogMode);
  RenderSettings::setFogDensity(fogDensity);
  RenderSettings::setFogStartDistance(fogStart);
  RenderSettings::setFogEndDistance(fogEnd);
  RenderSettings::setAmbientLight(ambientLight);
  RenderSettings::setSkyTopColor(skyTopColor);
  RenderSettings::setSkyHorizonColor(skyHorizonColor);
  RenderSettings::setSkyGroundColor(skyGroundColor);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSceneLookTypes() {
  RegisterEnum<FogMode>("FogMode", {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
  // Apply is registered beside the fields so that a scene event can reach it by name.
  Register<SceneLook>("SceneLook", "Component")
                        .Field("fog", &SceneLook::fog)
                        .Field("fogColor", &SceneLook::fogColor)
                        .Field("fogMode", &SceneLook::fogMode)
                        .Field("fogDensity", &SceneLook::fogDensity)
                        .Field("fogStart", &SceneLook::fogStart)
                        .Field("fogEnd", &SceneLook::fogEnd)
                        .Field("ambientLight", &SceneLook::ambientLight)
                        .Field("skyTopColor", &SceneLook::skyTopColor)
                        .Field("skyHorizonColor", &SceneLook::skyHorizonColor)
                        .Field("skyGroundColor", &SceneLook::skyGroundColor)
                        .Command("Apply", &SceneLook::Apply);
}

}  // namespace engine
