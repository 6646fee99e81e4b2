#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"

using namespace engine;

TEST(WavFileTest, WritesAndReadsBack) {
  const std::string path = testing::TempDir() + "roundtrip.wav";
  WavFile w;
  w.channels = 2;
  w.frequency = 22050;
  w.samples = {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f};
  std::string error;
  ASSERT_TRUE(WavFile::Write(path, w, error)) << error;
  auto clip = AudioClip::LoadWav(path, error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name, "roundtrip");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  EXPECT_EQ(clip->samples(), 3);
  for (size_t i = 0; i < w.samples.size(); ++i) EXPECT_NEAR((*clip->data())[i], w.samples[i], 1.f / 32000) << i;
}

TEST(WavFileTest, BrokenFilesSayWhatIsWrong) {
  auto header = [](int channels, int bits, int format, bool withData) {
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0};
    const unsigned char fmt[16] = {static_cast<unsigned char>(format), 0, static_cast<unsigned char>(channels), 0, 0x44, 0xAC, 0, 0, 0, 0, 0, 0, 4, 0,
                                   static_cast<unsigned char>(bits), 0};
    b.insert(b.end(), fmt, fmt + 16);
    if (withData) b.insert(b.end(), {'d', 'a', 't', 'a', 4, 0, 0, 0, 1, 2, 3, 4});
    return b;
  };
  const std::pair<std::vector<unsigned char>, const char*> cases[] = {
      {{'O', 'g', 'g', 'S'}, "not a WAV file"},
      {header(1, 16, 1, false), "chunk \"data\" is missing"},
      {header(6, 16, 1, true), "field \"channels\" is 6"},
      {header(1, 12, 1, true), "12-bit format 1 is not supported"},
      {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 99, 0, 0, 0}, "runs past the end"},
  };
  for (auto& [bytes, expected] : cases) {
    WavFile w;
    std::string error;
    EXPECT_FALSE(WavFile::Parse(bytes, "jump.wav", w, error));
    EXPECT_EQ(error.rfind("jump.wav: ", 0), 0u) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  EXPECT_TRUE(WavFile::Parse(header(2, 16, 1, true), "ok.wav", *std::make_unique<WavFile>(), *std::make_unique<std::string>()));
}

TEST(SoundSynthTest, EnvelopeShapesAndMixingGrows) {
  SoundSynth s(1000);
  auto b = std::vector<float>(1000, 1.f);  // one second of ones
  s.Envelope(b, {0.1f, 0.1f, 0.5f, 0.2f});
  const std::pair<size_t, float> points[] = {{0, 0.f}, {50, 0.5f}, {100, 1.f}, {150, 0.75f}, {500, 0.5f}, {900, 0.25f}, {999, 0.0025f}};
  for (auto [i, g] : points) EXPECT_NEAR(b[i], g, 1e-4) << i;

  auto dst = s.Silence(0.1f);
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
