#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

// Sound data: float samples in -1..1, interleaved when stereo, generated (SoundSynth).
// The samples are shared with whatever is playing them, so
// replacing them (SetData) never disturbs a sound in flight.
class AudioClip : public Asset {
  TILTRUN_ASSET(AudioClip)
 public:
  AudioClip() = default;
  static std::unique_ptr<AudioClip> Create(const std::string& name, std::vector<float> interleaved, int channels, int frequency);

  int channels() const { return m_channels; }
  int frequency() const { return m_frequency; }
  // Sample frames (one per channel group).
  int samples() const;
  float length() const;
  void SetData(std::vector<float> interleaved, int channels, int frequency);
  const std::shared_ptr<const std::vector<float>>& data() const { return m_data; }

 private:
  std::shared_ptr<const std::vector<float>> m_data = std::make_shared<const std::vector<float>>();
  int m_channels = 1;
  int m_frequency = 44100;
};

}  // namespace engine
