#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// A scene's look (fog, ambient light, sky) written into RenderSettings whenever it is
// enabled. One on a level's root sets the level's look; one on each segment of a level
// (kept inactive until the segment opens) gives that segment its own: activating it
// applies it. `Apply` re-applies an already enabled one (from a scene event).
// Defaults are the renderer's defaults.
class SceneLook : public Component {
  TILTRUN_COMPONENT(SceneLook)
 public:
  bool fog = true;
  Color fogColor{0.74f, 0.82f, 0.90f, 1.f};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;  // Exponential / ExponentialSquared
  float fogStart = 25.f;     // Linear
  float fogEnd = 120.f;
  Color ambientLight{0.50f, 0.52f, 0.58f, 1.f};
  Color skyTopColor{0.30f, 0.52f, 0.86f, 1.f};
  Color skyHorizonColor{0.74f, 0.82f, 0.90f, 1.f};
  Color skyGroundColor{0.40f, 0.42f, 0.46f, 1.f};

  void Apply();

 protected:
  void OnEnable() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
