#pragma once
#include <string>

namespace game {

// Names for the 32 object layers. Scenes store layers as numbers; code that prefers
// names (the scene queries) asks here. Layer 0 is "Default"; the others have no name
// until a game gives them one.
struct LayerNames {
  static constexpr int kLayerCount = 32;
  // -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // Empty for a layer without a name or out of range.
  static std::string LayerToName(int layer);
  // An empty name clears it; false for a layer out of range.
  static bool SetName(int layer, const std::string& name);
};

}  // namespace game
