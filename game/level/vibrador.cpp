/*
 * Turns the spectrum of an audio source into cube heights and a light's intensity. Start reports
 * setup errors, and Update reads the spectrum afresh and applies it bin by bin.
 */
#include "game/level/vibrador.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Light.h"

namespace game {

namespace {

// Factors from a bin's value to scale and light: a bin of 0.01 gives a height of 0.9 and an
// intensity of 1.
constexpr float kHeightPerUnit = 90.f;
constexpr float kIntensityPerUnit = 100.f;
}  // namespace

void vibrador::Start() {
  channel = 0;
  _fftWindow = engine::FFTWindow::BlackmanHarris;
  if (cubes.size() > static_cast<size_t>(kBins)) {
    engine::Log::Error("vibrador: " + std::to_string(cubes.size()) + " cubes, but the spectrum has only " +
                           std::to_string(kBins) + " bins; the extra cubes stay still",
                       gameObject());
  }
  if (!audio) engine::Log::Error("vibrador: no audio source set", gameObject());
}

void vibrador::Update() {
  if (!audio) return;
  // The buffer's size is set again before the call, so the loop below can index up to kBins.
  _samples.resize(kBins);
  audio->GetSpectrumData(_samples, channel, _fftWindow);
  // Three cubes use bins 0 to 2; 2000 cubes stop after bin 1023.
  const size_t n = std::min(cubes.size(), static_cast<size_t>(kBins));
  for (size_t i = 0; i < n; ++i) {
    const float bin = _samples[i];
    if (auto* cube = cubes[i].get()) {
      const engine::Vec3 s = cube->transform()->localScale();
      cube->transform()->setLocalScale(engine::Vec3(s.x, kHeightPerUnit * bin, s.z));
    }
    // Outside the cube check, so an empty slot still passes its bin to the light. With no cubes
    // the light is left alone.
    if (pointLight) pointLight->intensity = kIntensityPerUnit * bin;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegistervibradorTypes() {
  engine::Register<vibrador>("vibrador", "Component")
                 .Field("pointLight", &vibrador::pointLight)
                 .Field("channel", &vibrador::channel)
                 .Field("audio", &vibrador::audio)
                 .Field("cubes", &vibrador::cubes);
}

}  // namespace game
