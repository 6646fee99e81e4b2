#pragma once
#include <ranges>

#include "engine/core/Math.h"
#include "game/util/CollectionExtension.h"

namespace game {

// Random choices for any component.
struct Util {
  template <std::ranges::input_range R>
  static std::ranges::range_value_t<R> Random(R&& sequence) {
    return CollectionExtension::Random(std::forward<R>(sequence));
  }
  // The same draw as CollectionExtension::randomColor; the argument is not read.
  static engine::Color RandomColor() { return CollectionExtension::randomColor(); }
  static engine::Color Random(const engine::Color&) { return CollectionExtension::randomColor(); }
};

}  // namespace game
