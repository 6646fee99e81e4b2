#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

// Sound data: samples in -1..1, interleaved when stereo, generated (SoundSynth).
// The samples are shared with whatever is playing them, so
// replacing them (SetData) never disturbs a sound in flight. A clip can also be given a
// recipe and its length: its samples are then made the first time anything needs them
// (a sound someone hears, a spectrum, data()), and a run nobody hears never makes them.
class AudioClip : public Asset {
  TILTRUN_ASSET(AudioClip)
 public:
  // The samples behind a clip, shared with the voices that play it. Their number of
  // frames is known before they are made.
  class SampleData {
   public:
    SampleData(std::vector<float> interleaved, int channels);
    SampleData(size_t frames, int channels, std::function<std::vector<float>()> make);
    size_t frames() const { return m_frames; }
    bool made() const { return m_made.load(std::memory_order_acquire); }
    // Makes them on the first call (any thread; once).
    void Make() const;
    // Made now if they were not yet. Given samples stay floats, as given; a recipe's are
    // kept in 16 bits (clamped to -1..1, what a device plays anyway), half the memory:
    // the music loop alone is 17 s. Exactly one of the two is non-null once made.
    const float* floats() const;
    const int16_t* shorts() const;
    // Sample i (interleaved) as a float.
    float At(size_t i) const;
    size_t count() const { return m_frames * static_cast<size_t>(m_channels); }
    // All of them as floats: the given ones, or (made once, then kept) a recipe's
    // widened; only data() asks, the mixer reads the 16 bits.
    const std::vector<float>& floatVector() const;

    static constexpr float kShortScale = 32768.f;  // 0.5 stays exactly 0.5

   private:
    size_t m_frames = 0;
    int m_channels = 1;
    mutable std::once_flag m_once;
    mutable std::function<std::vector<float>()> m_make;
    mutable std::vector<float> m_values;
    mutable std::vector<int16_t> m_shorts;
    mutable std::once_flag m_widenOnce;
    mutable std::atomic<bool> m_made{false};
  };

  AudioClip() = default;
  static std::unique_ptr<AudioClip> Create(const std::string& name, std::vector<float> interleaved, int channels, int frequency);
  // A clip of `frames` frames made by `make` when first needed (its result is cut or
  // padded to that length).
  static std::unique_ptr<AudioClip> CreateDeferred(const std::string& name, size_t frames, int channels, int frequency,
                                                   std::function<std::vector<float>()> make);

  int channels() const { return m_channels; }
  int frequency() const { return m_frequency; }
  // Sample frames (one per channel group).
  int samples() const;
  float length() const;
  void SetData(std::vector<float> interleaved, int channels, int frequency);
  // The samples, made now if they were not yet.
  std::shared_ptr<const std::vector<float>> data() const;
  const std::shared_ptr<const SampleData>& sampleData() const { return m_data; }
  bool samplesMade() const { return m_data->made(); }

 private:
  std::shared_ptr<const SampleData> m_data = std::make_shared<const SampleData>(std::vector<float>(), 1);
  int m_channels = 1;
  int m_frequency = 44100;
};

}  // namespace engine
