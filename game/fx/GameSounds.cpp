#include "game/fx/GameSounds.h"

#include <cmath>

#include "engine/audio/SoundSynth.h"

namespace game {

using engine::SoundSynth;
using Wave = SoundSynth::Wave;
using Buffer = SoundSynth::Buffer;

namespace {

constexpr int kRate = 44100;

float Note(int semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

Buffer Shaped(const SoundSynth& s, Buffer b, float attack, float decay, float sustain, float release) {
  s.Envelope(b, {attack, decay, sustain, release});
  return b;
}

// 8 bars at 112 beats a minute over A minor, F, C, G: bass, pad, arpeggio and a light kit.
Buffer Music(const SoundSynth& s) {
  const float beat = 60.f / 112.f;
  const int bars = 8;
  Buffer mix = s.Silence(bars * 4 * beat);
  const int roots[] = {-24, -28, -21, -26};                 // A2 F2 C3 G2 (from A4)
  const int triads[][3] = {{0, 3, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = (bar / 2) % 4;
    const float t0 = bar * 4 * beat;
    // Pad: the triad an octave above the bass, soft attack, two bars' breath.
    for (int k = 0; k < 3; ++k) {
      Buffer pad = Shaped(s, s.Tone(Wave::Triangle, Note(roots[chord] + 12 + triads[chord][k]), 4 * beat, 0.06f), 0.4f, 0.5f, 0.7f, 0.6f);
      s.MixInto(mix, pad, t0);
    }
    // Bass: eighth notes on the root with an octave jump on the off beats.
    for (int e = 0; e < 8; ++e) {
      const int n = roots[chord] + ((e % 2) ? 12 : 0);
      Buffer b = Shaped(s, s.Tone(Wave::Saw, Note(n), beat * 0.45f, 0.16f), 0.005f, 0.08f, 0.5f, 0.08f);
      s.LowPass(b, 700);
      s.MixInto(mix, b, t0 + e * beat * 0.5f);
    }
    // Arpeggio: sixteenths up the chord, two octaves up, quiet and filtered.
    for (int q = 0; q < 16; ++q) {
      const int step[] = {0, 1, 2, 1};
      const int n = roots[chord] + 24 + triads[chord][step[q % 4]] + (q >= 8 ? 12 : 0);
      Buffer a = Shaped(s, s.Tone(Wave::Square, Note(n), beat * 0.22f, 0.05f), 0.002f, 0.05f, 0.3f, 0.06f);
      s.LowPass(a, 2500);
      s.MixInto(mix, a, t0 + q * beat * 0.25f);
    }
    // Kit: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    for (int b = 0; b < 4; ++b) {
      const float tb = t0 + b * beat;
      if (b % 2 == 0) {
        Buffer kick = Shaped(s, s.Sweep(Wave::Sine, 130, 45, 0.18f, 0.7f), 0.001f, 0.05f, 0.6f, 0.12f);
        s.MixInto(mix, kick, tb);
      } else {
        Buffer snare = Shaped(s, s.Noise(0.14f, 0.25f, 7 + bar * 4 + b), 0.001f, 0.03f, 0.3f, 0.1f);
        s.LowPass(snare, 5000);
        s.MixInto(mix, snare, tb);
        s.MixInto(mix, Shaped(s, s.Tone(Wave::Sine, 190, 0.1f, 0.2f), 0.001f, 0.03f, 0.3f, 0.06f), tb);
      }
      for (int h = 0; h < 2; ++h) {
        Buffer hat = Shaped(s, s.Noise(0.035f, 0.07f, 100 + bar * 8 + b * 2 + h), 0.001f, 0.01f, 0.2f, 0.02f);
        s.MixInto(mix, hat, tb + h * beat * 0.5f);
      }
    }
  }
  mix.resize(s.Frames(bars * 4 * beat));  // whole bars: the loop joins on the beat
  SoundSynth::Normalize(mix, 0.7f);
  return mix;
}

Buffer Make(const SoundSynth& s, const std::string& name) {
  if (name == "music") return Music(s);
  if (name == "roll") {
    // A soft rumble that loops: filtered noise with no envelope.
    Buffer b = s.Noise(2.f, 1.f, 42);
    s.LowPass(b, 180);
    s.LowPass(b, 260);
    SoundSynth::Normalize(b, 0.6f);
    return b;
  }
  if (name == "jump") return Shaped(s, s.Sweep(Wave::Square, 260, 620, 0.16f, 0.3f), 0.005f, 0.05f, 0.6f, 0.08f);
  if (name == "gate") {
    Buffer b = s.Silence(0.6f);
    const int arp[] = {3, 7, 10, 15};
    for (int i = 0; i < 4; ++i) s.MixInto(b, Shaped(s, s.Tone(Wave::Triangle, Note(arp[i]), 0.3f, 0.45f), 0.005f, 0.1f, 0.5f, 0.15f), i * 0.08f);
    SoundSynth::Normalize(b, 0.8f);
    return b;
  }
  if (name == "door") {
    Buffer b = Shaped(s, s.Noise(0.7f, 0.6f, 9), 0.08f, 0.2f, 0.6f, 0.3f);
    s.LowPass(b, 400);
    s.MixInto(b, Shaped(s, s.Sweep(Wave::Saw, 70, 55, 0.7f, 0.2f), 0.05f, 0.2f, 0.6f, 0.3f), 0);
    SoundSynth::Normalize(b, 0.7f);
    return b;
  }
  if (name == "count") return Shaped(s, s.Tone(Wave::Sine, 660, 0.18f, 0.5f), 0.003f, 0.04f, 0.6f, 0.1f);
  if (name == "go") return Shaped(s, s.Tone(Wave::Sine, 1320, 0.4f, 0.5f), 0.003f, 0.08f, 0.6f, 0.25f);
  if (name == "bonus") {
    Buffer b = s.Silence(0.7f);
    const int up[] = {7, 12, 16, 19, 24};
    for (int i = 0; i < 5; ++i) s.MixInto(b, Shaped(s, s.Tone(Wave::Square, Note(up[i]), 0.16f, 0.18f), 0.002f, 0.04f, 0.5f, 0.08f), i * 0.07f);
    s.LowPass(b, 4000);
    SoundSynth::Normalize(b, 0.8f);
    return b;
  }
  if (name == "loss") return Shaped(s, s.Sweep(Wave::Saw, 330, 110, 0.45f, 0.35f), 0.005f, 0.1f, 0.6f, 0.2f);
  if (name == "kill") {
    Buffer b = Shaped(s, s.Noise(0.6f, 0.8f, 3), 0.001f, 0.15f, 0.3f, 0.3f);
    s.LowPass(b, 1200);
    s.MixInto(b, Shaped(s, s.Sweep(Wave::Triangle, 440, 60, 0.6f, 0.5f), 0.001f, 0.1f, 0.5f, 0.3f), 0);
    SoundSynth::Normalize(b, 0.85f);
    return b;
  }
  if (name == "click") return Shaped(s, s.Tone(Wave::Sine, 1800, 0.04f, 0.5f), 0.001f, 0.01f, 0.3f, 0.025f);
  return {};
}

}  // namespace

std::map<std::string, std::unique_ptr<engine::AudioClip>>& GameSounds::Bank() {
  static std::map<std::string, std::unique_ptr<engine::AudioClip>> bank;
  return bank;
}

// How long each recipe runs, so a clip's length is known before anything makes it.
float GameSounds::Seconds(const std::string& name) {
  static const std::map<std::string, float> seconds{
      {"music", 8 * 4 * 60.f / 112.f}, {"roll", 2.f}, {"jump", 0.16f}, {"gate", 0.6f}, {"door", 0.7f}, {"count", 0.18f},
      {"go", 0.4f}, {"bonus", 0.7f}, {"loss", 0.45f}, {"kill", 0.6f}, {"click", 0.04f}};
  auto it = seconds.find(name);
  return it == seconds.end() ? 0.f : it->second;
}

std::vector<float> GameSounds::Synthesise(const std::string& name) {
  const SoundSynth synth(kRate);
  return Make(synth, name);
}

engine::AudioClip* GameSounds::Get(const std::string& name) {
  auto& bank = Bank();
  auto it = bank.find(name);
  if (it != bank.end()) return it->second.get();
  bool known = false;
  for (const char* n : kNames) known = known || name == n;
  if (!known) return nullptr;
  // Made when first heard or read: a run with no sound device never makes them.
  const size_t frames = SoundSynth(kRate).Frames(Seconds(name));
  auto clip = engine::AudioClip::CreateDeferred("sfx_" + name, frames, 1, kRate, [name] { return Synthesise(name); });
  engine::AudioClip* raw = clip.get();
  bank[name] = std::move(clip);
  return raw;
}

}  // namespace game
