#include "game/util/Colors.h"

namespace game::SceneQuery {

engine::Color Colors::WithAlpha(const engine::Color& c, float newAlpha) { return {c.r, c.g, c.b, newAlpha}; }

}  // namespace game::SceneQuery
