#pragma once
#include <utility>

#include "engine/core/Math.h"

namespace game {

struct CollectionExtension {
  // Calls `action` for every element in order. The loop's iterator is released on the way
  // out, also when `action` throws (the error goes on to the caller).
  template <class Sequence, class Action>
  static void Each(Sequence&& sequence, Action&& action) {
    for (auto&& element : sequence) action(element);
  }
  // An opaque colour with red, green and blue bytes in 0..254 from the engine's random
  // source (drawn blue, green, red).
  static engine::Color randomColor();
};

}  // namespace game
