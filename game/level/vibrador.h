#pragma once
#include <vector>

#include "engine/audio/Fft.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Light;
}  // namespace engine

namespace game {

// A light show driven by music: every frame each cube's height follows one bin of the
// source's spectrum, and the light pulses with the bins as it goes (ending on the last
// cube's bin).
class vibrador : public engine::Component {
  TILTRUN_COMPONENT(vibrador)
 public:
  static constexpr int kBins = 1024;

  engine::Handle<engine::Light> pointLight;
  int channel = 0;
  engine::Handle<engine::AudioSource> audio;
  std::vector<engine::Handle<engine::GameObject>> cubes;  // one per bin, at most kBins

  // Run-time state.
  std::vector<float> _samples = std::vector<float>(kBins, 0.f);
  engine::FFTWindow _fftWindow = engine::FFTWindow::BlackmanHarris;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
