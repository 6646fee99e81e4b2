#pragma once
#include <algorithm>
#include <cmath>

namespace game {

// The vertical field of view that shows at least `minHorizontal` degrees across a screen
// of this aspect (width / height), never narrower than `base` nor wider than `maxVertical`:
// an upright phone sees as much to the sides as a landscape screen does.
inline float FovForScreen(float aspect, float base, float minHorizontal, float maxVertical) {
  if (!(aspect > 0.f)) return base;
  const float half = std::tan(minHorizontal * 0.5f * 3.14159265f / 180.f) / aspect;
  const float needed = 2.f * std::atan(half) * 180.f / 3.14159265f;
  return std::clamp(needed, base, std::max(base, maxVertical));
}

}  // namespace game
