#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

// The game's generated sounds, made once per run with SoundSynth: the music loop and
// every effect, by name.
class GameSounds {
 public:
  static constexpr const char* kNames[] = {"music", "roll", "jump", "gate", "door", "count", "go",
                                           "bonus", "loss", "kill", "click"};
  // Makes every clip on first use; the same clip for the whole run.
  static engine::AudioClip* Get(const std::string& name);

 private:
  static std::map<std::string, std::unique_ptr<engine::AudioClip>>& Bank();
};

}  // namespace game
