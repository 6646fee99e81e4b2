/*
 * Takes snapshots of fog, ambient light and sky colours and writes a blend of two of them to
 * RenderSettings. Current reads whatever is set at that moment, so it has to run before the next
 * look is applied; GameManager does this, then calls Apply with t rising from 0 to 1.
 */
#include "game/core/LookFade.h"

#include <algorithm>

#include "engine/render/SceneLook.h"

namespace game {

using namespace engine;

LookFade LookFade::Current() {
  LookFade s;
  s.fog = RenderSettings::fog();
  s.fogMode = RenderSettings::fogMode();
  s.fogColor = RenderSettings::fogColor();
  s.ambientLight = RenderSettings::ambientLight();
  s.skyTop = RenderSettings::skyTopColor();
  s.skyHorizon = RenderSettings::skyHorizonColor();
  s.skyGround = RenderSettings::skyGroundColor();
  s.fogDensity = RenderSettings::fogDensity();
  s.fogStart = RenderSettings::fogStartDistance();
  s.fogEnd = RenderSettings::fogEndDistance();
  return s;
}

LookFade LookFade::Of(const SceneLook& look) {
  LookFade s;
  s.fog = look.fog;
  s.fogMode = look.fogMode;
  s.fogColor = look.fogColor;
  s.ambientLight = look.ambientLight;
  s.skyTop = look.skyTopColor;
  s.skyHorizon = look.skyHorizonColor;
  s.skyGround = look.skyGroundColor;
  s.fogDensity = look.fogDensity;
  s.fogStart = look.fogStart;
  s.fogEnd = look.fogEnd;
  return s;
}

void LookFade::Apply(const LookFade& a, const LookFade& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  // At t = 1 the target is returned as is, so no rounding is left over in the final look.
  auto mix = [t](auto x, auto y) { return t >= 1.f ? y : x + (y - x) * t; };
  // A fog turning on or off has no distances on its other side: pretend it ends far away.
  const float farStart = 1e4f, farEnd = 2e4f;
  // With fog ending at 100 on side a and none on b, the end is 10050 at t = 0.5, so linear fog
  // thins out before it is switched off.
  const float aStart = a.fog ? a.fogStart : farStart, aEnd = a.fog ? a.fogEnd : farEnd;
  const float bStart = b.fog ? b.fogStart : farStart, bEnd = b.fog ? b.fogEnd : farEnd;
  RenderSettings::setFog((t < 1.f) ? (a.fog || b.fog) : b.fog);
  // Side a's mode holds through the first half only if a has fog; otherwise b's applies from the
  // start.
  RenderSettings::setFogMode(t < 0.5f && a.fog ? a.fogMode : b.fogMode);
  RenderSettings::setFogColor(mix(a.fogColor, b.fogColor));
  RenderSettings::setFogDensity(mix(a.fog ? a.fogDensity : 0.f, b.fog ? b.fogDensity : 0.f));
  RenderSettings::setFogStartDistance(mix(aStart, bStart));
  RenderSettings::setFogEndDistance(mix(aEnd, bEnd));
  RenderSettings::setAmbientLight(mix(a.ambientLight, b.ambientLight));
  RenderSettings::setSkyTopColor(mix(a.skyTop, b.skyTop));
  RenderSettings::setSkyHorizonColor(mix(a.skyHorizon, b.skyHorizon));
  RenderSettings::setSkyGroundColor(mix(a.skyGround, b.skyGround));
}

}  // namespace game
