/*
 * Converts between WAV bytes and interleaved float samples. Read loads the whole file and passes
 * it to Parse, which walks the chunks, checks the format fields and only then decodes. Write
 * builds the complete 16-bit file in memory before opening the output. Failures return false with
 * a message that starts with the source name or path.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Assembles little-endian bytes by hand, so the result does not depend on the host's byte order or
// alignment. The top byte is widened first because shifting it as an int could reach the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void Put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
}  // namespace

bool WavFile::Read(const std::string& path, WavFile& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot read the sound file";
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Parse(bytes, path, out, error);
}

// `out` is written only after all checks pass, so a failed parse leaves it as it was. If a chunk
// type repeats, the last one counts.
bool WavFile::Parse(const std::vector<unsigned char>& b, const std::string& src, WavFile& out, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = src + ": " + what;
    return false;
  };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a WAV file (no RIFF/WAVE header)");
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  for (size_t pos = 12; pos + 8 <= b.size();) {
    const uint32_t size = U32(&b[pos + 4]);
    const size_t body = pos + 8;
    // The loop condition keeps body within the buffer, so this subtraction cannot wrap, whereas
    // body + size could with a 32-bit size_t.
    if (size > b.size() - body) return fail(std::string("chunk \"") + std::string(reinterpret_cast<const char*>(&b[pos]), 4) + "\" runs past the end of the file");
    if (std::memcmp(&b[pos], "fmt ", 4) == 0) {
      if (size < 16) return fail("chunk \"fmt \" is too short");
      format = U16(&b[body]);
      channels = U16(&b[body + 2]);
      rate = U32(&b[body + 4]);
      bits = U16(&b[body + 14]);
      if (format == 0xFFFE && size >= 26) format = U16(&b[body + 24]);  // extensible: the sub-format
    } else if (std::memcmp(&b[pos], "data", 4) == 0) {
      data = &b[body];
      dataSize = size;
    }
    // Chunks are padded to an even length and the padding is not counted in size: a 5-byte body
    // advances 6.
    pos = body + size + (size & 1);
  }
  if (!format) return fail("chunk \"fmt \" is missing");
  if (!data) return fail("chunk \"data\" is missing");
  if (channels < 1 || channels > 2) return fail("field \"channels\" is " + std::to_string(channels) + " (mono or stereo only)");
  if (rate < 1000 || rate > 384000) return fail("field \"sample rate\" is " + std::to_string(rate));
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool flt = format == 3 && bits == 32;
  if (!pcm && !flt) return fail("field \"format\": " + std::to_string(bits) + "-bit format " + std::to_string(format) + " is not supported (PCM 8/16/24/32 or float 32)");
  const size_t width = static_cast<size_t>(bits / 8);
  const size_t count = dataSize / width;
  // Drops a trailing partial frame. 11 bytes of 16-bit stereo hold 5 whole samples, of which 4 are
  // kept.
  out.samples.resize(count - count % static_cast<size_t>(channels));
  for (size_t i = 0; i < out.samples.size(); ++i) {
    const unsigned char* p = data + i * width;
    float v = 0;
    if (flt) {
      uint32_t u = U32(p);
      std::memcpy(&v, &u, 4);
      // NaN would pass through the clamp below, so non-finite samples become silence.
      if (!std::isfinite(v)) v = 0;
    } else if (bits == 8) {
      // 8-bit samples are unsigned around 128: 0 gives -1 and 255 gives about 0.992.
      v = (static_cast<int>(p[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(p)) / 32768.f;
    } else if (bits == 24) {
      // Placing the three bytes at the top of the word lets the right shift extend the sign: FF FF
      // FF becomes -1.
      int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
      v = static_cast<float>(s) / 8388608.f;
    } else {
      v = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.f;
    }
    out.samples[i] = std::clamp(v, -1.f, 1.f);
  }
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  return true;
}

bool WavFile::Write(const std::string& path, const WavFile& wav, std::string& error) {
  std::vector<unsigned char> b;
  const uint32_t dataSize = static_cast<uint32_t>(wav.samples.size() * 2);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data header make 36.
  Put32(b, 36 + dataSize);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<uint16_t>(wav.channels));
  Put32(b, static_cast<uint32_t>(wav.frequency));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(b, static_cast<uint32_t>(wav.frequency * wav.channels * 2));
  Put16(b, static_cast<uint16_t>(wav.channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataSize);
  // Clamping first keeps the product within int16. 1 becomes 32767 and -1 becomes -32767, so full
  // scale reads back slightly below 1.
  for (float s : wav.samples) Put16(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()))) {
    error = path + ": cannot write the sound file";
    return false;
  }
  return true;
}

}  // namespace engine
