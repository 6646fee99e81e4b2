#include "engine/ui/UiFont.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/ui/UiTheme.h"

namespace engine {

struct UiFont::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

UiFont& UiFont::Get(const std::string& pathIn) {
  static std::mutex lock;
  static std::map<std::string, std::unique_ptr<UiFont>> cache;
  std::string path = pathIn.empty() ? UiTheme::fontPath() : pathIn;
  std::lock_guard<std::mutex> guard(lock);
  auto& slot = cache[path];
  if (!slot) slot = std::make_unique<UiFont>(path);
  return *slot;
}

UiFont::UiFont(const std::string& path) : m_path(path), m_face(std::make_unique<Face>()) {
  std::ifstream in(path, std::ios::binary);
  if (in) m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!m_data.empty() && stbtt_InitFont(&m_face->info, m_data.data(), stbtt_GetFontOffsetForIndex(m_data.data(), 0))) {
    stbtt_GetFontVMetrics(&m_face->info, &m_face->ascent, &m_face->descent, &m_face->lineGap);
    m_loaded = true;
  } else {
    Log::Error("Font " + path + " could not be read; text uses estimated widths");
  }
}

UiFont::~UiFont() = default;

float UiFont::ScaleFor(float fontSize) const {
  return m_loaded ? stbtt_ScaleForMappingEmToPixels(&m_face->info, fontSize) : fontSize / 2048.f;
}

float UiFont::Advance(uint32_t cp, float fontSize) const {
  if (!m_loaded) return fontSize * 0.55f;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&m_face->info, static_cast<int>(cp), &adv, &lsb);
  return adv * ScaleFor(fontSize);
}

float UiFont::Kerning(uint32_t a, uint32_t b, float fontSize) const {
  if (!m_loaded) return 0;
  return stbtt_GetCodepointKernAdvance(&m_face->info, static_cast<int>(a), static_cast<int>(b)) * ScaleFor(fontSize);
}

float UiFont::MeasureWidth(const std::string& utf8, float fontSize) const {
  float w = 0;
  uint32_t prev = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    if (prev) w += Kerning(prev, cp, fontSize);
    w += Advance(cp, fontSize);
    prev = cp;
  }
  return w;
}

float UiFont::Ascent(float fontSize) const { return m_loaded ? m_face->ascent * ScaleFor(fontSize) : fontSize * 0.93f; }
float UiFont::Descent(float fontSize) const { return m_loaded ? m_face->descent * ScaleFor(fontSize) : fontSize * -0.24f; }
float UiFont::LineHeight(float fontSize) const {
  if (!m_loaded) return fontSize * 1.17f;
  return (m_face->ascent - m_face->descent + m_face->lineGap) * ScaleFor(fontSize);
}

std::vector<uint32_t> UiFont::DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
      out.push_back(0xFFFD);  // stray byte: show a replacement, keep going
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace engine
