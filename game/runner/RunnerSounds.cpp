/*
 * Builds short sound effects from tones, sweeps and noise, and caches each as a clip on first
 * request. Get checks the cache, then the list of known names, and only then has Make compose the
 * samples. Most recipes shape each layer with Shaped, mix the layers into one buffer at time
 * offsets, and filter or normalize the result.
 */
#include "game/runner/RunnerSounds.h"

#include <cmath>

#include "engine/audio/SoundSynth.h"

namespace game {

using engine::SoundSynth;
using Wave = SoundSynth::Wave;
using Buffer = SoundSynth::Buffer;

namespace {

constexpr int kRate = 44100;

// Takes the buffer by value and returns it, so a freshly generated layer can be shaped inside the
// call that mixes it.
Buffer Shaped(const SoundSynth& s, Buffer b, float a, float d, float su, float r) {
  s.Envelope(b, {a, d, su, r});
  return b;
}

// Bright, short and percussive: a toy-box palette that sits over the ball game's music.
Buffer Make(const SoundSynth& s, const std::string& name) {
  if (name == "click") return Shaped(s, s.Tone(Wave::Square, 1250, 0.05f, 0.3f), 0.001f, 0.01f, 0.3f, 0.03f);
  if (name == "jump") return Shaped(s, s.Sweep(Wave::Triangle, 300, 900, 0.2f, 0.6f), 0.004f, 0.05f, 0.6f, 0.1f);
  if (name == "coinHit") {
    Buffer b = s.Silence(0.28f);
    s.MixInto(b, Shaped(s, s.Tone(Wave::Square, 988, 0.08f, 0.25f), 0.001f, 0.02f, 0.6f, 0.04f), 0);
    // The higher tone enters at 0.07 s, just before the 0.08 s first one ends, and finishes at
    // 0.27 s, inside the 0.28 s buffer.
    s.MixInto(b, Shaped(s, s.Tone(Wave::Square, 1319, 0.2f, 0.25f), 0.001f, 0.04f, 0.5f, 0.12f), 0.07f);
    s.LowPass(b, 6000);
    return b;
  }
  if (name == "powerup") {
    Buffer b = s.Silence(0.5f);
    const float f[] = {523, 659, 784, 1047};
    // Notes start at 0, 0.09, 0.18 and 0.27 s and last 0.14 s, so neighbours overlap and the last
    // ends at 0.41 s.
    for (int i = 0; i < 4; ++i) s.MixInto(b, Shaped(s, s.Tone(Wave::Triangle, f[i], 0.14f, 0.45f), 0.002f, 0.03f, 0.6f, 0.08f), i * 0.09f);
    // Overlapping notes add up, so the level is set after mixing.
    SoundSynth::Normalize(b, 0.8f);
    return b;
  }
  if (name == "stars") {
    Buffer b = s.Silence(0.8f);
    // The pitch climbs 1400, 1620, 1840, 2060 and then starts again at 1400; the seventh note ends
    // at 0.68 s, within the 0.8 s buffer.
    for (int i = 0; i < 7; ++i)
      s.MixInto(b, Shaped(s, s.Tone(Wave::Sine, 1400.f + 220.f * static_cast<float>(i % 4), 0.2f, 0.35f), 0.001f, 0.05f, 0.4f, 0.12f),
                i * 0.08f);
    SoundSynth::Normalize(b, 0.75f);
    return b;
  }
  if (name == "coinCounting") {
    Buffer b = s.Silence(0.9f);
    // Ten equal ticks, 0.08 s apart; the last starts at 0.72 s.
    for (int i = 0; i < 10; ++i) s.MixInto(b, Shaped(s, s.Tone(Wave::Square, 1500, 0.04f, 0.18f), 0.001f, 0.01f, 0.4f, 0.02f), i * 0.08f);
    s.LowPass(b, 5000);
    return b;
  }
  if (name == "attack") {
    // A sword's swish: a falling band of noise.
    Buffer b = Shaped(s, s.Noise(0.22f, 0.8f, 11), 0.02f, 0.06f, 0.5f, 0.12f);
    s.LowPass(b, 2600);
    s.MixInto(b, Shaped(s, s.Sweep(Wave::Saw, 900, 250, 0.2f, 0.15f), 0.01f, 0.05f, 0.5f, 0.1f), 0);
    SoundSynth::Normalize(b, 0.8f);
    return b;
  }
  if (name == "throw") {
    Buffer b = Shaped(s, s.Noise(0.16f, 0.7f, 23), 0.005f, 0.04f, 0.4f, 0.1f);
    s.LowPass(b, 4200);
    s.MixInto(b, Shaped(s, s.Sweep(Wave::Sine, 1800, 600, 0.15f, 0.3f), 0.002f, 0.04f, 0.5f, 0.08f), 0);
    SoundSynth::Normalize(b, 0.7f);
    return b;
  }
  if (name == "hurt1" || name == "hurt2") {
    const bool first = name == "hurt1";
    // Both cries share one recipe; the second falls from 320 to 90 instead of 420 to 140, so it
    // sounds lower.
    Buffer b = Shaped(s, s.Sweep(Wave::Saw, first ? 420.f : 320.f, first ? 140.f : 90.f, 0.35f, 0.5f), 0.003f, 0.08f, 0.5f, 0.2f);
    s.MixInto(b, Shaped(s, s.Noise(0.3f, 0.5f, first ? 5 : 6), 0.001f, 0.06f, 0.3f, 0.2f), 0);
    s.LowPass(b, 1800);
    SoundSynth::Normalize(b, 0.85f);
    return b;
  }
  if (name == "footsteps") {
    // Two soft taps a beat, looping cleanly.
    Buffer b = s.Silence(0.5f);
    for (int i = 0; i < 2; ++i) {
      Buffer tap = Shaped(s, s.Noise(0.06f, 0.5f, 40 + i), 0.001f, 0.02f, 0.2f, 0.03f);
      s.LowPass(tap, 900);
      s.MixInto(b, tap, i * 0.25f);
    }
    // Fixes the loop at exactly 22050 frames at 44100 a second. The taps fall at 0 and 0.25 s, so
    // any extra or missing frames would upset the beat at the seam.
    b.resize(s.Frames(0.5f));
    return b;
  }
  return {};
}

}  // namespace

// The bank keeps ownership, so callers must not delete the pointer they get.
engine::AudioClip* RunnerSounds::Get(const std::string& name) {
  // Kept for the process, like the ball game's bank: clips are plain sample buffers.
  static std::map<std::string, std::unique_ptr<engine::AudioClip>> bank;
  auto it = bank.find(name);
  if (it != bank.end()) return it->second.get();
  // Checked before synthesis, so an unknown name neither creates an empty clip nor adds an entry
  // to the bank.
  bool known = false;
  for (const char* n : kNames) known = known || name == n;
  if (!known) return nullptr;
  SoundSynth synth(kRate);
  auto clip = synth.MakeClip("runner_" + name, Make(synth, name));
  // Taken before the move, which leaves clip empty.
  engine::AudioClip* raw = clip.get();
  bank[name] = std::move(clip);
  return raw;
}

}  // namespace game
