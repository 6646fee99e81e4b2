#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// Scene-wide look: fog, ambient light and the gradient sky. Values can change at any
// time (a trigger switching the fog colour) and apply from the next frame drawn.
class RenderSettings {
 public:
  static bool fog();
  static void setFog(bool on);
  static Color fogColor();
  static void setFogColor(const Color& c);
  static FogMode fogMode();
  static void setFogMode(FogMode m);
  static float fogDensity();
  static void setFogDensity(float d);
  static float fogStartDistance();
  static void setFogStartDistance(float d);
  static float fogEndDistance();
  static void setFogEndDistance(float d);

  static Color ambientLight();
  static void setAmbientLight(const Color& c);
  // Gradient sky: zenith, horizon and the colour below the horizon.
  static Color skyTopColor();
  static void setSkyTopColor(const Color& c);
  static Color skyHorizonColor();
  static void setSkyHorizonColor(const Color& c);
  static Color skyGroundColor();
  static void setSkyGroundColor(const Color& c);

  // How far from the camera shadows are drawn.
  static float shadowDistance();
  static void setShadowDistance(float d);
  // Per-pixel light budget: point and spot lights per object. 0 also drops the sun's
  // shadows (the sun still lights); mirror views draw that way.
  static int pixelLightCount();
  static void setPixelLightCount(int n);

  // Fog factor (1 = no fog) at a distance, as the shaders compute it.
  static float FogFactor(float distance);
  static void Reset();
};

}  // namespace engine
