/*
 * Gives static access to the current runtime's RenderLook and works out fog from it. No value is
 * held here: each call looks the service up again, so a change of runtime changes what is read and
 * written.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"

namespace engine {

namespace {
RenderLook& Look() { return RenderLook::Current(); }
}  // namespace

// Getters and setters all come through here, so Add must return the existing look once there is
// one, or values just set would be lost.
RenderLook& RenderLook::Current() { return Runtime::Get().services().Add<RenderLook>(); }

bool RenderSettings::fog() { return Look().fog; }
void RenderSettings::setFog(bool on) { Look().fog = on; }
Color RenderSettings::fogColor() { return Look().fogColor; }
void RenderSettings::setFogColor(const Color& c) { Look().fogColor = c; }
FogMode RenderSettings::fogMode() { return Look().fogMode; }
void RenderSettings::setFogMode(FogMode m) { Look().fogMode = m; }
float RenderSettings::fogDensity() { return Look().fogDensity; }
void RenderSettings::setFogDensity(float d) { Look().fogDensity = std::max(d, 0.f); }
float RenderSettings::fogStartDistance() { return Look().fogStart; }
void RenderSettings::setFogStartDistance(float d) { Look().fogStart = d; }
float RenderSettings::fogEndDistance() { return Look().fogEnd; }
void RenderSettings::setFogEndDistance(float d) { Look().fogEnd = d; }
Color RenderSettings::ambientLight() { return Look().ambient; }
void RenderSettings::setAmbientLight(const Color& c) { Look().ambient = c; }
Color RenderSettings::skyTopColor() { return Look().skyTop; }
void RenderSettings::setSkyTopColor(const Color& c) { Look().skyTop = c; }
Color RenderSettings::skyHorizonColor() { return Look().skyHorizon; }
void RenderSettings::setSkyHorizonColor(const Color& c) { Look().skyHorizon = c; }
Color RenderSettings::skyGroundColor() { return Look().skyGround; }
void RenderSettings::setSkyGroundColor(const Color& c) { Look().skyGround = c; }
float RenderSettings::shadowDistance() { return Look().shadowDistance; }
void RenderSettings::setShadowDistance(float d) { Look().shadowDistance = std::max(d, 1.f); }
int RenderSettings::pixelLightCount() { return Look().pixelLightCount; }
void RenderSettings::setPixelLightCount(int n) { Look().pixelLightCount = std::max(n, 0); }

float RenderSettings::FogFactor(float d) {
  const RenderLook& s = Look();
  if (!s.fog) return 1.f;
  float f = 1.f;
  switch (s.fogMode) {
    case FogMode::Linear:
      // With 25 and 120, a distance of 72.5 gives 47.5 / 95 = 0.5. An end not beyond the start
      // would divide by zero or a negative span, so it becomes a hard step at the end.
      f = s.fogEnd > s.fogStart ? (s.fogEnd - d) / (s.fogEnd - s.fogStart) : (d < s.fogEnd ? 1.f : 0.f);
      break;
    case FogMode::Exponential: f = std::exp(-s.fogDensity * d); break;
    case FogMode::ExponentialSquared: f = std::exp(-(s.fogDensity * d) * (s.fogDensity * d)); break;
  }
  // Linear fog leaves the range outside start and end: distance 0 gives 120 / 95, about 1.26.
  return std::clamp(f, 0.f, 1.f);
}

// Assigns over the existing object, so references from Current stay valid.
void RenderSettings::Reset() { Look() = RenderLook(); }

}  // namespace engine
