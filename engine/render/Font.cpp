/*
 * Loads TrueType faces and packs glyph bitmaps, drawn on first use, into one alpha atlas per font.
 * Get resolves the path and remembers the outcome, while Load reads the file, its metrics and an
 * empty atlas. GetGlyph fills the atlas row by row, has GrowAtlas make it taller when needed, and
 * starts over once it is full at its greatest height. Texture coordinates are fractions of the
 * current height, so whoever copied them has to rescale the copies after growth.
 */
#include "engine/render/Font.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb/stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;      // wide, and at most this tall
constexpr int kAtlasFirstHeight = 256;
constexpr const char* kFaceFile = "DejaVuSans.ttf";
// Sizes are told apart in quarter pixels: 16 and 16.1 both give 64 and share a glyph, drawn at
// whichever size was asked for first.
int SizeKey(float size) { return static_cast<int>(std::lround(size * 4.f)); }
}  // namespace

struct Font::Face {
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

// Placed below Face because deleting one needs its full definition.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open the font file";
    return nullptr;
  }
  std::shared_ptr<Font> f(new Font());
  f->m_path = path;
  // Read at its size: grown byte by byte the buffer would end up to twice the file.
  in.seekg(0, std::ios::end);
  // A failed tellg gives -1, which leaves m_data empty; a short read empties it too. Both then end
  // in the error for a file that is not a font.
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    f->m_data.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(f->m_data.data()), size)) f->m_data.clear();
  }
  f->m_face = std::make_unique<Face>();
  const int offset = f->m_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->m_data.data(), 0);
  // stb_truetype keeps a pointer into m_data instead of copying it, so the bytes must stay in
  // place, unchanged, as long as the face is used.
  if (offset < 0 || !stbtt_InitFont(&f->m_face->info, f->m_data.data(), offset)) {
    error = path + ": not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&f->m_face->info, &f->m_face->ascent, &f->m_face->descent, &f->m_face->lineGap);
  f->m_atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasFirstHeight, TextureFormat::Alpha8, false);
  std::fill(f->m_atlas->data().begin(), f->m_atlas->data().end(), 0);
  f->m_atlas->name = "Glyphs " + path;
  f->m_atlas->wrapMode = WrapMode::Clamp;
  return f;
}

// Order is priority: the override, the assets folder, then the system folders. The override is a
// whole file path, not a folder. Nothing is checked for existence here.
std::vector<std::string> Font::DefaultCandidates() {
  std::vector<std::string> out;
  if (const char* env = std::getenv("TILTRUN_FONT"); env && *env) out.push_back(env);
  if (!Resources::root().empty()) out.push_back(Resources::root() + "/fonts/" + kFaceFile);
  for (const char* dir : {"/usr/share/fonts/truetype/dejavu",  // Debian, Ubuntu
                          "/usr/share/fonts/TTF",               // Arch
                          "/usr/share/fonts/dejavu-sans-fonts",  // Fedora
                          "/usr/share/fonts/dejavu",             // older Fedora, openSUSE
                          "/usr/local/share/fonts"})
    out.push_back(std::string(dir) + "/" + kFaceFile);
  return out;
}

std::string Font::DefaultPath() {
  // Text asks for the default face all the time: look again only when the assets
  // folder or the override changes.
  static std::string key = "\n", found;
  const char* env = std::getenv("TILTRUN_FONT");
  const std::string now = Resources::root() + "\n" + (env ? env : "");
  if (now == key) return found;
  key = now;
  // Emptied first, so that when no candidate exists the result is an empty path and not the
  // previous face.
  found.clear();
  for (const std::string& c : DefaultCandidates()) {
    std::error_code ec;
    // The error_code form doesn't throw; a path that can't be examined counts as absent and the
    // search goes on.
    if (std::filesystem::is_regular_file(c, ec)) {
      found = c;
      break;
    }
  }
  return found;
}

std::shared_ptr<Font> Font::Get(const std::string& pathIn) {
  static std::map<std::string, std::shared_ptr<Font>> cache;
  // The cache key is the resolved path, so an empty request and the default face's own path share
  // one Font.
  const std::string path = pathIn.empty() ? DefaultPath() : pathIn;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::string error;
  auto f = path.empty() ? nullptr : Load(path, error);
  if (path.empty()) {
    error = std::string("no font: ") + kFaceFile + " is in none of";
    for (const std::string& c : DefaultCandidates()) error += " " + c;
    error += " (install fonts-dejavu-core or set TILTRUN_FONT); text is not drawn";
  }
  if (!f) Log::Error(error);
  cache[path] = f;  // a failure is remembered too: one error, not one per frame
  return f;
}

float Font::ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&m_face->info, size); }
float Font::Ascent(float size) const { return static_cast<float>(m_face->ascent) * ScaleFor(size); }
// The font stores descent as a negative number below the baseline. The sign is flipped here so
// that ascent plus descent is a height; LineHeight subtracts the raw value for the same reason.
float Font::Descent(float size) const { return -static_cast<float>(m_face->descent) * ScaleFor(size); }
float Font::LineHeight(float size) const {
  return static_cast<float>(m_face->ascent - m_face->descent + m_face->lineGap) * ScaleFor(size);
}
float Font::Kerning(uint32_t a, uint32_t b, float size) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_face->info, static_cast<int>(a), static_cast<int>(b))) * ScaleFor(size);
}
float Font::Advance(uint32_t cp, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&m_face->info, static_cast<int>(cp), &adv, &lsb);
  return static_cast<float>(adv) * ScaleFor(size);
}

// Uses the metrics alone, so measuring text neither draws glyphs nor grows the atlas. A prev of 0
// means there is no character before to kern against.
float Font::MeasureWidth(const std::string& utf8, float size) const {
  float w = 0;
  uint32_t prev = 0;
  for (uint32_t cp : DecodeUtf8(utf8)) {
    if (prev) w += Kerning(prev, cp, size);
    w += Advance(cp, size);
    prev = cp;
  }
  return w;
}

const Font::Glyph& Font::GetGlyph(uint32_t cp, float size) {
  const auto key = std::make_pair(cp, SizeKey(size));
  auto it = m_glyphs.find(key);
  if (it != m_glyphs.end()) return it->second;
  Glyph g;
  const float scale = ScaleFor(size);
  g.advance = Advance(cp, size);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&m_face->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // Blank characters such as the space, and glyphs too large for the atlas, skip the bitmap: they
  // stay invisible but keep their advance. The limit also ensures that a glyph fits once the pen
  // is back at 1.
  if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
    // Starts a new row below the tallest glyph of this one, with a one pixel gap against bleeding
    // between neighbours. At m_penX 1000 a glyph 30 wide would reach 1031, past 1024, so it moves
    // down.
    if (m_penX + w + 1 >= kAtlasSize) {
      m_penX = 1;
      m_penY += m_rowHeight + 1;
      m_rowHeight = 0;
    }
    while (m_penY + h + 1 >= m_atlas->height() && m_atlas->height() < kAtlasSize) GrowAtlas();
    if (m_penY + h + 1 >= m_atlas->height()) {
      // Full: start over. Glyphs handed out before now point at stale places.
      std::fill(m_atlas->data().begin(), m_atlas->data().end(), 0);
      m_glyphs.clear();
      m_penX = m_penY = 1;
      m_rowHeight = 0;
      ++m_generation;
    }
    unsigned char* dst = m_atlas->data().data() + m_penY * kAtlasSize + m_penX;
    stbtt_MakeCodepointBitmap(&m_face->info, dst, w, h, kAtlasSize, scale, scale, static_cast<int>(cp));
    const float invW = 1.f / kAtlasSize, invH = 1.f / static_cast<float>(m_atlas->height());
    // Left, top, right, bottom, computed after any growth so that they refer to the final height.
    g.uv = {m_penX * invW, m_penY * invH, (m_penX + w) * invW, (m_penY + h) * invH};
    g.x0 = static_cast<float>(x0);
    g.y0 = static_cast<float>(y0);
    g.x1 = static_cast<float>(x1);
    g.y1 = static_cast<float>(y1);
    g.visible = true;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    m_atlas->Apply();
  }
  // Stored last: an earlier insertion would be wiped when the atlas starts over, or have its v
  // scaled by GrowAtlas.
  return m_glyphs.emplace(key, g).first->second;
}

void Font::GrowAtlas() {
  const int oldH = m_atlas->height(), newH = std::min(oldH * 2, kAtlasSize);
  std::vector<uint8_t> rows = std::move(m_atlas->data());
  m_atlas->Resize(kAtlasSize, newH);
  std::fill(m_atlas->data().begin(), m_atlas->data().end(), 0);
  std::copy(rows.begin(), rows.end(), m_atlas->data().begin());  // rows run along v: they keep their place
  // Only v changes, since the width is fixed. Growing from 256 to 512 rows gives k = 0.5: row 128
  // goes from v 0.5 to 0.25.
  const float k = static_cast<float>(oldH) / static_cast<float>(newH);
  for (auto& [key, g] : m_glyphs) {
    g.uv.y *= k;
    g.uv.w *= k;
  }
}

std::vector<uint32_t> Font::DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a byte that can't start a sequence. For
    // C3 A9 the length is 2, and (3 << 6) | 0x29 makes 0xE9.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only its first byte is skipped, so the following ones are read afresh:
    // E2 41 42 gives U+FFFD, A, B.
    i += ok ? static_cast<size_t>(len) : 1;
  }
  return out;
}

}  // namespace engine
