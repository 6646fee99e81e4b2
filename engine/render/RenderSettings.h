#pragma once
#include "engine/core/Math.h"
#include "engine/core/Service.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

// The look of one run, owned by its runtime (RenderSettings reads and writes it): a new
// runtime starts from the renderer's own look, whatever the last run left.
struct RenderLook final : Service {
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

  // The current runtime's, made on first use.
  static RenderLook& Current();
};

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
