#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Camera;

// The sun's shadow map box for one camera: what the camera sees of the surfaces that
// receive shadows, within the shadow distance, instead of a sphere around the whole
// view slice (which held ~94 m around a ~10 m corridor). The texel keeps the world size
// the sphere's map had, so the soft shadows keep their softness; the map holds just as
// many texels as the box needs. Box edges sit on a texel grid fixed in the world, so
// shadows do not shimmer as the camera moves. The map is a rectangle: a corridor seen
// along its length needs far fewer texels across than along.
struct ShadowBox {
  Mat4 view{1.f}, proj{1.f};
  float texelWorld = 0.f;  // metres per shadow texel
  int width = 0, height = 0;  // texels; 0: nothing receives shadows in view
};

class ShadowFit {
 public:
  // Sides come in steps of this many texels, so the map is rarely remade.
  static constexpr int kResolutionStep = 128;
  // How far towards the sun casters may stand above what they shade.
  static constexpr float kCasterReach = 60.f;
  static constexpr float kTurnStep = 15.f;

  // The eight corners of what `camera` sees from its near plane to `distance`.
  static std::array<Vec3, 8> ViewSlice(const Camera& camera, float distance);
  // Metres per texel of a `referenceSize` map over the sphere around the view slice.
  static float ReferenceTexel(const Camera& camera, float distance, int referenceSize);
  // The box over `slice` and `receivers` (world bounds) seen along `lightDir`, at
  // `texelWorld` metres a texel (coarser when more than `maxResolution` would be needed),
  // its long side along `viewDir` (the camera's forward).
  static ShadowBox Fit(const std::array<Vec3, 8>& slice, const std::vector<Bounds>& receivers, const Vec3& lightDir, float texelWorld,
                       int maxResolution, const Vec3& viewDir);
};

}  // namespace engine
