#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
struct State {
  bool fog = true;
  Color fogColor{0.74f, 0.82f, 0.90f, 1.f};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;
  float fogStart = 25.f, fogEnd = 120.f;
  Color ambient{0.50f, 0.52f, 0.58f, 1.f};
  Color skyTop{0.30f, 0.52f, 0.86f, 1.f};
  Color skyHorizon{0.74f, 0.82f, 0.90f, 1.f};
  Color skyGround{0.40f, 0.42f, 0.46f, 1.f};
  float shadowDistance = 40.f;
  int pixelLightCount = 4;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::setFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::setFogColor(const Color& c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::setFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::setFogDensity(float d) { S().fogDensity = std::max(d, 0.f); }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::setFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::setFogEndDistance(float d) { S().fogEnd = d; }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::setAmbientLight(const Color& c) { S().ambient = c; }
Color RenderSettings::skyTopColor() { return S().skyTop; }
void RenderSettings::setSkyTopColor(const Color& c) { S().skyTop = c; }
Color RenderSettings::skyHorizonColor() { return S().skyHorizon; }
void RenderSettings::setSkyHorizonColor(const Color& c) { S().skyHorizon = c; }
Color RenderSettings::skyGroundColor() { return S().skyGround; }
void RenderSettings::setSkyGroundColor(const Color& c) { S().skyGround = c; }
float RenderSettings::shadowDistance() { return S().shadowDistance; }
void RenderSettings::setShadowDistance(float d) { S().shadowDistance = std::max(d, 1.f); }
int RenderSettings::pixelLightCount() { return S().pixelLightCount; }
void RenderSettings::setPixelLightCount(int n) { S().pixelLightCount = std::max(n, 0); }

float RenderSettings::FogFactor(float d) {
  const State& s = S();
  if (!s.fog) return 1.f;
  float f = 1.f;
  switch (s.fogMode) {
    case FogMode::Linear:
      f = s.fogEnd > s.fogStart ? (s.fogEnd - d) / (s.fogEnd - s.fogStart) : (d < s.fogEnd ? 1.f : 0.f);
      break;
    case FogMode::Exponential: f = std::exp(-s.fogDensity * d); break;
    case FogMode::ExponentialSquared: f = std::exp(-(s.fogDensity * d) * (s.fogDensity * d)); break;
  }
  return std::clamp(f, 0.f, 1.f);
}

void RenderSettings::Reset() { S() = State(); }

}  // namespace engine
