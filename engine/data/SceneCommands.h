#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// Commands every object offers to scene-wired events and --call (type "GameObject"):
// SetActive(bool), Destroy, LoadScene(name or build index), PlaySound(name); and every
// component (base type "Component"): SetEnabled(bool).
// The audio service plugs its player in with SetSoundPlayer; until then PlaySound
// warns and does nothing.
class SceneCommands {
 public:
  using SoundPlayer = std::function<void(GameObject& source, const std::string& sound)>;
  static void SetSoundPlayer(SoundPlayer player);
  static void PlaySound(GameObject& source, const std::string& sound);
};

}  // namespace engine
