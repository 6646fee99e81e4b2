#pragma once
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class SceneLook;
}

namespace game {

// A scene look as numbers that can be blended: a gate fades from the segment behind to
// the one ahead instead of swapping sky, fog and light in one frame.
struct LookFade {
  bool fog = true;
  engine::FogMode fogMode = engine::FogMode::Linear;
  engine::Color fogColor, ambientLight, skyTop, skyHorizon, skyGround;
  float fogDensity = 0, fogStart = 0, fogEnd = 0;

  static constexpr float kSeconds = 1.f;

  static LookFade Current();  // what RenderSettings holds now
  static LookFade Of(const engine::SceneLook& look);
  // Writes the blend at t (0: a, 1: b) into RenderSettings. Fog on/off and its mode
  // switch at once (a fog switching off fades out by its distances first).
  static void Apply(const LookFade& a, const LookFade& b, float t);
};

}  // namespace game
