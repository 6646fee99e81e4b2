#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Building blocks for the game's generated sounds: tones, sweeps, noise, envelopes and
// mixing, on mono float buffers at one sample rate. Everything is deterministic (noise
// takes its own seed), so a generated sound is the same on every run.
class SoundSynth {
 public:
  using Buffer = std::vector<float>;
  enum class Wave { Sine, Square, Triangle, Saw };
  struct Adsr {
    float attack = 0.01f;  // seconds to full level
    float decay = 0.05f;   // seconds down to the sustain level
    float sustain = 0.7f;  // level held until the release
    float release = 0.1f;  // seconds to silence, at the end of the buffer
  };

  explicit SoundSynth(int sampleRate = 44100) : m_rate(sampleRate) {}
  int sampleRate() const { return m_rate; }
  size_t Frames(float seconds) const;

  Buffer Tone(Wave wave, float frequency, float seconds, float amplitude = 1) const;
  // Frequency glides from `from` to `to` (exponentially when `exponential`, as pitch is heard).
  Buffer Sweep(Wave wave, float from, float to, float seconds, float amplitude = 1, bool exponential = true) const;
  Buffer Noise(float seconds, float amplitude = 1, uint32_t seed = 1) const;
  Buffer Silence(float seconds) const;

  // Shapes in place; the release ends with the buffer.
  static void Envelope(Buffer& b, const Adsr& env, int sampleRate);
  void Envelope(Buffer& b, const Adsr& env) const { Envelope(b, env, m_rate); }
  // Linear fade of the whole buffer from `start` to `end` gain.
  static void Fade(Buffer& b, float start, float end);
  static void Gain(Buffer& b, float gain);
  // One-pole low-pass: softens noise into rumble.
  void LowPass(Buffer& b, float cutoffHz) const;
  // Scales so the loudest sample reaches `peak` (a silent buffer stays silent).
  static void Normalize(Buffer& b, float peak = 0.9f);
  // Adds `src` × gain into `dst` starting `atSeconds` in, growing `dst` as needed.
  void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1) const;
  static Buffer Concat(const std::vector<Buffer>& parts);

  std::unique_ptr<AudioClip> MakeClip(const std::string& name, Buffer b) const;

 private:
  int m_rate;
};

}  // namespace engine
