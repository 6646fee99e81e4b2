#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Fft.h"
#include "engine/core/Service.h"

namespace engine {

// The software mixer: every source's voices summed into stereo float frames. The sound
// device pulls frames from it on its own thread; without a device (headless, no sound
// card) the mixer advances by each frame's real time instead, so playback positions,
// isPlaying and spectra behave the same in tests. A clip's samples are made only when
// something renders them: a device, or a source whose samples are read.
class AudioMixer final : public Service {
 public:
  static constexpr int kChannels = 2;
  static AudioMixer& Get();

  struct Params {
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
  };

  int sampleRate() const { return m_rate; }
  // Set by the device when it opens (before anything plays).
  void SetSampleRate(int rate);
  // While true the device drives the mixer and frames do not advance it.
  void SetDeviceDriven(bool driven);
  bool deviceDriven() const { return m_deviceDriven; }
  void PollInput() override;

  int CreateSource();
  void DestroySource(int id);
  void SetParams(int id, const Params& p);
  void Play(int id, const AudioClip& clip, const Params& p);
  void PlayOneShot(int id, const AudioClip& clip, float volumeScale, const Params& p);
  void Stop(int id);
  void SetPaused(int id, bool paused);
  bool IsPlaying(int id) const;
  // Seconds into the source's main clip.
  double Time(int id) const;
  void SetTime(int id, double seconds);
  // The last samples the source played (its volume applied, before the listener's), as
  // many as `out` holds; channel 0 left, 1 right.
  void GetOutputData(int id, std::vector<float>& out, int channel);
  // Magnitude spectrum of those samples: out.size() bins (a power of two, 64..8192).
  // False when the size is not allowed (out is then zeroed).
  bool GetSpectrumData(int id, std::vector<float>& out, int channel, FFTWindow window);

  float listenerVolume() const;
  void SetListenerVolume(float v);
  bool listenerPaused() const;
  void SetListenerPaused(bool p);

  // Mixes `frames` stereo frames into `out` (interleaved, overwritten).
  void Mix(float* out, int frames);
  // Advances as if the device had pulled `seconds` of sound (fractions carry over).
  void Advance(double seconds);

 private:
  struct Voice {
    std::shared_ptr<const AudioClip::SampleData> data;  // made only when rendered
    int channels = 1;
    int frequency = 44100;
    double position = 0;  // in clip frames
    float scale = 1;
    bool oneShot = false;
  };
  struct Source {
    Params params;
    bool paused = false;
    std::unique_ptr<Voice> main;
    std::vector<Voice> oneShots;
    std::vector<float> history;  // stereo ring of what it played
    size_t historyPos = 0;
    // Someone reads its samples (a spectrum): without a device only such sources are
    // rendered, the rest just move on.
    bool read = false;
  };
  // Adds one voice into `mix` (stereo); false once a non-looping voice has ended.
  bool Render(Voice& v, const Params& p, bool loop, float* mix, int frames) const;
  template <class S>
  bool Render(Voice& v, const Params& p, bool loop, float* mix, int frames, const S* samples) const;
  // Moves a voice on as Render would, without making its samples.
  bool Skip(Voice& v, const Params& p, bool loop, int frames) const;
  // One source's share of `frames`, added into m_sourceMix and its history.
  void MixSource(Source& s, int frames);
  // Fills the history of a source read for the first time with what it plays next.
  void Prime(Source& s);
  void Record(Source& s, const float* mix, int frames);
  Source* Find(int id);
  const Source* Find(int id) const;

  mutable std::mutex m_mutex;
  std::map<int, Source> m_sources;
  int m_nextId = 1;
  int m_rate = 44100;
  float m_listenerVolume = 1;
  bool m_listenerPaused = false;
  std::atomic<bool> m_deviceDriven{false};
  double m_pendingFrames = 0;
  std::vector<float> m_scratch, m_sourceMix;
};

}  // namespace engine
