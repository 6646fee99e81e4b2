#pragma once

namespace game {

// The scenes the game loads by name: the menu with the level map, and the one scene
// that holds every level segment. Their files are assets/scenes/<name>.json.
struct SceneNames {
  static constexpr const char* kMenu = "Menu";
  static constexpr const char* kLevel = "f1";
};

}  // namespace game
