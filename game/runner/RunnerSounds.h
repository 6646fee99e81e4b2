#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace game {

// The runner's generated sounds, made once per process with SoundSynth, by name: one for
// every clip of SoundController and the figure's footsteps loop.
class RunnerSounds {
 public:
  static constexpr const char* kNames[] = {"click", "jump", "coinHit", "powerup", "stars", "coinCounting",
                                           "attack", "throw", "hurt1", "hurt2", "footsteps"};
  // Null for an unknown name.
  static engine::AudioClip* Get(const std::string& name);
};

}  // namespace game
