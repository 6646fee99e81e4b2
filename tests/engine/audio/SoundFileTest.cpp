/*
 * Checks the buffers SoundSynth builds at 1000 samples a second, so that a millisecond is one
 * sample.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

TEST(SoundSynthTest, EnvelopeShapesAndMixingGrows) {
  SoundSynth s(1000);
  auto b = std::vector<float>(1000, 1.f);  // one second of ones
  s.Envelope(b, {0.1f, 0.1f, 0.5f, 0.2f});
  // The release fills the last 200 samples: 900 is halfway down from 0.5, and 999 has 1/200 of it
  // left, 0.0025.
  const std::pair<size_t, float> points[] = {{0, 0.f}, {50, 0.5f}, {100, 1.f}, {150, 0.75f}, {500, 0.5f}, {900, 0.25f}, {999, 0.0025f}};
  for (auto [i, g] : points) EXPECT_NEAR(b[i], g, 1e-4) << i;

  auto dst = s.Silence(0.1f);
  // Mixing starts at sample 80 and ends at 80 + 50 = 130, past the 100 samples of silence.
  s.MixInto(dst, std::vector<float>(50, 0.5f), 0.08f, 2);
  ASSERT_EQ(dst.size(), 130u);
  EXPECT_EQ(dst[79], 0.f);
  EXPECT_EQ(dst[80], 1.f);

  auto noise = s.Noise(0.5f, 1, 7);
  EXPECT_EQ(noise, s.Noise(0.5f, 1, 7));
  EXPECT_NE(noise, s.Noise(0.5f, 1, 8));
  float peak = 0;
  for (float v : noise) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, 1.f);
  EXPECT_GT(peak, 0.9f);
}
