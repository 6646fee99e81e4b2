#include "game/util/CollectionExtension.h"

#include "engine/core/Random.h"

namespace game {

// Looks only: drawn from the looks stream, so it never shifts a gameplay draw.
engine::Color CollectionExtension::randomColor() {
  const int b = engine::Random::LooksRange(0, 255);
  const int g = engine::Random::LooksRange(0, 255);
  const int r = engine::Random::LooksRange(0, 255);
  return engine::Color(static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f);
}

}  // namespace game
