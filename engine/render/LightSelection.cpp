/*
 * Chooses local lights in two steps: Collect filters the enabled lights for one culling mask, then
 * Pick ranks that result against one object's bounds. Both overwrite their output list.
 */
#include "engine/render/LightSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace engine {

void LightSelection::Collect(int cullingMask, std::vector<Light*>& out) {
  out.clear();
  for (Light* l : Light::enabledLights()) {
    if (l->type == LightType::Directional || !l->isActiveAndEnabled()) continue;
    if (l->intensity <= 0.f || l->range <= 0.f) continue;
    // Layers are bit positions: a light on layer 3 needs bit 8 in the mask.
    if (!(cullingMask & (1 << l->gameObject()->layer()))) continue;
    out.push_back(l);
  }
}

void LightSelection::Pick(const std::vector<Light*>& lights, const Bounds& b, int max, std::vector<Light*>& out) {
  out.clear();
  if (max <= 0 || lights.empty()) return;
  // Distance from the light to the nearest point of the box.
  std::vector<std::pair<float, Light*>> near;
  for (Light* l : lights) {
    const Vec3 p = l->transform()->position();
    // A light inside the box clamps to itself, giving distance 0. For a box reaching x = 1 and a
    // light at x = 4, the distance is 3, so a range of exactly 3 is left out.
    const Vec3 closest = glm::clamp(p, b.min(), b.max());
    const float d = glm::length(p - closest);
    if (d < l->range) near.emplace_back(d, l);
  }
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  for (size_t i = 0; i < near.size() && static_cast<int>(i) < max; ++i) out.push_back(near[i].second);
}

}  // namespace engine
