/*
 * Keeps one table of layer names for the whole program and searches it by name or indexes it by
 * number.
 */
#include "game/util/LayerNames.h"

#include <array>

namespace game {

namespace {
std::array<std::string, LayerNames::kLayerCount>& Names() {
  static std::array<std::string, LayerNames::kLayerCount> names{"Default"};
  return names;
}
}  // namespace

int LayerNames::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (Names()[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : std::string();
}

bool LayerNames::SetName(int layer, const std::string& name) {
  if (layer < 0 || layer >= kLayerCount) return false;
  Names()[static_cast<size_t>(layer)] = name;
  return true;
}

}  // namespace game
