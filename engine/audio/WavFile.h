#pragma once
#include <string>
#include <vector>

namespace engine {

// RIFF WAVE files: reads 8/16/24/32-bit integer PCM and 32-bit float, mono or stereo;
// writes 16-bit PCM (the game's generated sounds, for listening to them outside).
struct WavFile {
  std::vector<float> samples;  // interleaved, -1..1
  int channels = 1;
  int frequency = 44100;

  static bool Read(const std::string& path, WavFile& out, std::string& error);
  static bool Parse(const std::vector<unsigned char>& bytes, const std::string& sourceName, WavFile& out, std::string& error);
  static bool Write(const std::string& path, const WavFile& wav, std::string& error);
};

}  // namespace engine
