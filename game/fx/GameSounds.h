#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

// The game's generated sounds, made at most once per run with SoundSynth: the music
// loop and every effect, by name.
class GameSounds {
 public:
  static constexpr const char* kNames[] = {"music", "roll", "jump", "gate", "door", "count", "go",
                                           "bonus", "loss", "kill", "click"};
  // The same clip for the whole run; its samples are made when first heard or read.
  static engine::AudioClip* Get(const std::string& name);
  // A sound's samples as its recipe makes them, and the length its clip is given.
  static std::vector<float> Synthesise(const std::string& name);
  static float Seconds(const std::string& name);

 private:
  static std::map<std::string, std::unique_ptr<engine::AudioClip>>& Bank();
};

}  // namespace game
