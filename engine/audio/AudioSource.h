#pragma once
#include <vector>

#include "engine/audio/Fft.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

// Plays clips through the mixer. The settings are plain fields (scene files set them);
// changes reach a playing sound at the end of the frame, or at once on Play.
class AudioSource : public Component {
  TILTRUN_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other) : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch),
                                          loop(other.loop), mute(other.mute), playOnAwake(other.playOnAwake) {}
  ~AudioSource() override;

  AudioClip* clip = nullptr;  // a resource or a clip kept for the whole run
  float volume = 1;           // 0..1
  float pitch = 1;            // playback speed; 2 is an octave up
  bool loop = false;
  bool mute = false;          // keeps playing, silently
  bool playOnAwake = true;    // plays `clip` when the source becomes enabled

  // Plays `clip` from its start (restarting it when already playing). A disabled source
  // does not play (a warning says so).
  void Play();
  // Plays a clip once over whatever else plays, at volume × volumeScale.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // True while the clip or a one-shot still sounds (not while paused).
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);

  // Magnitude spectrum of the last samples this source played: samples.size() bins (a
  // power of two, 64..8192; 1024 is usual), bin k at k × sampleRate / (2 × bins) Hz.
  void GetSpectrumData(std::vector<float>& samples, int channel, FFTWindow window) const;
  // The last samples this source played, as many as `samples` holds.
  void GetOutputData(std::vector<float>& samples, int channel) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  int SourceId() const;
  mutable Transient<int> m_source;  // the mixer's source; every copy gets its own
};

}  // namespace engine
