#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1, Spot = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

// A light. The renderer uses the first enabled directional light as the sun: it lights
// along the transform's +Z and casts the shadows.
class Light : public Component {
  TILTRUN_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;
  Color color{1.f, 0.96f, 0.9f, 1.f};
  float intensity = 1.f;
  LightShadows shadows = LightShadows::Soft;
  float shadowStrength = 0.8f;
  float shadowBias = 0.05f;
  float shadowNormalBias = 0.4f;
  float range = 10.f;
  float spotAngle = 30.f;  // full cone angle, degrees
  // Brightness of the flare a camera's FlareLayer draws at this light; 0 = none.
  float flareBrightness = 0.f;

  static Light* sun();
  static const std::vector<Light*>& enabledLights();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
