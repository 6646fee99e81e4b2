#pragma once
#include <vector>

#include "engine/render/Bounds.h"

namespace engine {

class Light;

// Which point and spot lights light an object: those whose range reaches its bounds,
// nearest first, at most `max`. The renderer asks once per object drawn; with no local
// light in the scene the answer is immediate.
class LightSelection {
 public:
  // Enabled point and spot lights with some intensity and range, on layers in `cullingMask`.
  static void Collect(int cullingMask, std::vector<Light*>& out);
  // Fills `out` (cleared first) from `lights`.
  static void Pick(const std::vector<Light*>& lights, const Bounds& bounds, int max, std::vector<Light*>& out);
};

}  // namespace engine
