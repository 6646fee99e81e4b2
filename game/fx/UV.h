#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace game {

// One texture coordinate of a mesh, by vertex index (editor tooling data).
struct UV {
  int index = 0;
  engine::Vec2 position{0.f};
  UV() = default;
  UV(int i, const std::vector<engine::Vec2>& uvs) : index(i), position(uvs.at(static_cast<size_t>(i))) {}
};

}  // namespace game
