#pragma once
#include "engine/core/Math.h"

namespace game::SceneQuery {

struct Colors {
  // The same colour with another alpha (not clamped).
  static engine::Color WithAlpha(const engine::Color& c, float newAlpha);
};

}  // namespace game::SceneQuery
