#include "engine/render/SceneLook.h"

#include "engine/core/TypeInfo.h"

namespace engine {

static auto regFog = RegisterEnum<FogMode>("FogMode", {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
static auto reg = Register<SceneLook>("SceneLook", "Component")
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

void SceneLook::OnEnable() { Apply(); }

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

}  // namespace engine
