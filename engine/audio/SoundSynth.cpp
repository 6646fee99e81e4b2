/*
 * Generates and shapes mono float sample buffers for sounds made in code. The generators size
 * their result through Frames, the shapers change a buffer in place, and MixInto and Concat join
 * buffers. Samples may go beyond -1..1 between steps, because only MakeClip clamps them, just
 * before handing them to AudioClip. The sample rate is the only state, so calls do not affect each
 * other.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Each shape spans -1..1. Triangle runs from -1 at phase 0 to 1 at 0.5, then back through 0 at
// 0.75.
float WaveAt(SoundSynth::Wave w, double phase) {  // phase in cycles, [0, 1)
  switch (w) {
    case SoundSynth::Wave::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * phase));
    case SoundSynth::Wave::Square: return phase < 0.5 ? 1.f : -1.f;
    case SoundSynth::Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
    case SoundSynth::Wave::Saw: return static_cast<float>(2 * phase - 1);
  }
  return 0;
}
}  // namespace

// Rounds to the nearest whole sample, and a negative time gives 0: 0.5 s at 44100 Hz is 22050
// frames.
size_t SoundSynth::Frames(float seconds) const { return static_cast<size_t>(std::max(0.0, std::round(seconds * static_cast<double>(m_rate)))); }

SoundSynth::Buffer SoundSynth::Tone(Wave wave, float frequency, float seconds, float amplitude) const {
  return Sweep(wave, frequency, frequency, seconds, amplitude, false);
}

SoundSynth::Buffer SoundSynth::Sweep(Wave wave, float from, float to, float seconds, float amplitude, bool exponential) const {
  Buffer b(Frames(seconds));
  double phase = 0;
  const double n = static_cast<double>(std::max<size_t>(b.size(), 1));
  // A ratio glide needs both ends above zero, otherwise it falls back to linear. Halfway from 200
  // to 800 Hz is 400 exponentially but 500 linearly.
  const bool expo = exponential && from > 0 && to > 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i) / n;
    const double f = expo ? from * std::pow(to / from, t) : from + (to - from) * t;
    b[i] = amplitude * WaveAt(wave, phase);
    // Phase accumulates, so the glide has no clicks.
    phase += f / m_rate;
    // Wraps to the [0, 1) range WaveAt expects, for negative frequencies too: -0.25 becomes 0.75.
    phase -= std::floor(phase);
  }
  return b;
}

SoundSynth::Buffer SoundSynth::Noise(float seconds, float amplitude, uint32_t seed) const {
  Buffer b(Frames(seconds));
  // Xorshift never leaves zero, so seed 0 produces the same noise as seed 1.
  uint32_t x = seed ? seed : 1;
  for (float& s : b) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s = amplitude * (static_cast<float>(x) / 2147483648.f - 1.f);
  }
  return b;
}

SoundSynth::Buffer SoundSynth::Silence(float seconds) const { return Buffer(Frames(seconds), 0.f); }

// Stage lengths become sample counts. At rate 1000 with a 0.01 s attack, sample 5 has gain 0.5.
void SoundSynth::Envelope(Buffer& b, const Adsr& env, int rate) {
  const double n = static_cast<double>(b.size());
  const double a = std::max(0.f, env.attack) * rate, d = std::max(0.f, env.decay) * rate;
  const double r = std::min<double>(std::max(0.f, env.release) * rate, n);
  const double releaseStart = n - r;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = static_cast<double>(i);
    double g;
    if (t < a)
      g = t / a;
    else if (t < a + d)
      g = 1 - (1 - env.sustain) * (t - a) / d;
    else
      g = env.sustain;
    if (t >= releaseStart && r > 0) g *= (n - t) / r;  // from wherever the curve is
    b[i] *= static_cast<float>(g);
  }
}

void SoundSynth::Fade(Buffer& b, float start, float end) {
  // Dividing by size - 1 lands the last sample on `end`; the minimum of 2 avoids 0/0 for a single
  // sample, which gets `start`.
  const double n = static_cast<double>(std::max<size_t>(b.size(), 2) - 1);
  for (size_t i = 0; i < b.size(); ++i) b[i] *= static_cast<float>(start + (end - start) * (static_cast<double>(i) / n));
}

void SoundSynth::Gain(Buffer& b, float gain) {
  for (float& s : b) s *= gain;
}

void SoundSynth::LowPass(Buffer& b, float cutoffHz) const {
  const double rc = 1 / (2 * std::numbers::pi * std::max(cutoffHz, 1.f));
  const float alpha = static_cast<float>((1.0 / m_rate) / (rc + 1.0 / m_rate));
  float y = 0;
  // y carries the previous output, starting from silence on each call.
  for (float& s : b) s = y += alpha * (s - y);
}

void SoundSynth::Normalize(Buffer& b, float peak) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m > 0) Gain(b, peak / m);
}

void SoundSynth::MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) const {
  const size_t at = Frames(atSeconds);
  // Any gap between the old end and the insertion point becomes silence.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

SoundSynth::Buffer SoundSynth::Concat(const std::vector<Buffer>& parts) {
  Buffer out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::unique_ptr<AudioClip> SoundSynth::MakeClip(const std::string& name, Buffer b) const {
  for (float& s : b) s = std::clamp(s, -1.f, 1.f);
  return AudioClip::Create(name, std::move(b), 1, m_rate);
}

}  // namespace engine
