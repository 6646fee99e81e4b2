/*
 * Checks the FFT against a directly summed transform, then the spectrum an AudioSource reports for
 * sine tones, for a source with nothing to play and for a buffer of 1000 bins. The spectrum tests
 * go through a Runtime: a source is set up, a frame is run, and then the bins are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Fft.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

TEST(FftTest, MatchesTheDirectTransform) {
  const int n = 64;
  std::vector<std::complex<float>> a(n);
  for (int i = 0; i < n; ++i) a[i] = {std::sin(i * 0.7f) + 0.3f * (i % 5), std::cos(i * 1.3f)};
  auto fast = a;
  Fft::Transform(fast);
  for (int k = 0; k < n; ++k) {
    std::complex<double> sum = 0;
    // Summed in double, so that the reference's own rounding stays far below the 1e-3 tolerance.
    for (int i = 0; i < n; ++i) sum += std::complex<double>(a[i]) * std::polar(1.0, -2 * std::numbers::pi * k * i / n);
    EXPECT_NEAR(fast[k].real(), sum.real(), 1e-3) << k;
    EXPECT_NEAR(fast[k].imag(), sum.imag(), 1e-3) << k;
  }
}

TEST(SpectrumTest, PureTonePeaksInItsBin) {
  Runtime rt;
  SoundSynth synth(44100);
  const double binHz = 44100.0 / 2048;  // 1024 bins up to Nyquist
  for (float freq : {440.f, 1000.f, 2002.6f, 9000.f}) {
    auto clip = synth.MakeClip("tone", synth.Tone(SoundSynth::Wave::Sine, freq, 1.f, 0.8f));
    GameObject* go = GameObject::Create("Tone");
    auto* a = go->AddComponent<AudioSource>();
    a->clip = clip.get();
    a->loop = true;
    a->Play();
    rt.Frame(0.1);
    std::vector<float> bins(1024);
    a->GetSpectrumData(bins, 0, FFTWindow::BlackmanHarris);
    const int peak = static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
    // For example 440 / 21.53 = 20.4, so that peak belongs in bin 20.
    EXPECT_EQ(peak, static_cast<int>(std::lround(freq / binHz))) << freq;
    // Blackman-Harris: little leaks beyond a few bins of the tone.
    for (int k = 0; k < 1024; ++k) {
      if (std::abs(k - peak) > 4) {
        ASSERT_LT(bins[k], 1e-3f * bins[peak]) << freq << " bin " << k;
      }
    }
    if (freq == 2002.6f) {
      EXPECT_NEAR(bins[peak], 0.4f, 0.01f);  // centred on bin 93: amplitude / 2
    }
    // Destroyed at once, so that the source is gone before its clip goes out of scope.
    Runtime::Get().DestroyImmediate(go);
  }
}

TEST(SpectrumTest, SilenceAndBadSizes) {
  Runtime rt;
  GameObject* go = GameObject::Create("Quiet");
  auto* a = go->AddComponent<AudioSource>();
  rt.Frame(0.1);
  // Filled with 7, so that a maximum of 0 shows the call overwrote the bins.
  std::vector<float> bins(1024, 7.f);
  a->GetSpectrumData(bins, 0, FFTWindow::BlackmanHarris);
  EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.f);
  // 1000 is not a power of two: the buffer comes back cleared, not left as it was.
  std::vector<float> odd(1000, 7.f);
  a->GetSpectrumData(odd, 0, FFTWindow::Rectangular);
  EXPECT_EQ(*std::max_element(odd.begin(), odd.end()), 0.f);
}
