#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// A TrueType face rasterised on demand into one glyph atlas (sizes in pixels per em).
// Glyph boxes are in pixels relative to the pen on the baseline, y growing down.
class Font {
 public:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec4 uv{0.f};  // u0, v0, u1, v1 in the atlas (v0 is the glyph's top row)
    float advance = 0;
    bool visible = false;
  };

  // The game's face, DejaVu Sans, from the first of DefaultCandidates() that exists;
  // empty when none does (the UI then lays text out with estimates and draws none).
  static std::string DefaultPath();
  // In order: $TILTRUN_FONT, <assets>/fonts/DejaVuSans.ttf (installed with the game),
  // then the usual system font folders. No font service is asked: the same lookup
  // works where there is none.
  static std::vector<std::string> DefaultCandidates();
  // Cached per path; the default face when path is empty. Null (and one logged error
  // naming the file) when the file cannot be read as a font.
  static std::shared_ptr<Font> Get(const std::string& path = "");
  static std::shared_ptr<Font> Load(const std::string& path, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return m_path; }
  float ScaleFor(float pixelSize) const;
  float Ascent(float size) const;
  float Descent(float size) const;  // below the baseline, positive
  float LineHeight(float size) const;
  float Kerning(uint32_t left, uint32_t right, float size) const;
  float Advance(uint32_t codepoint, float size) const;
  float MeasureWidth(const std::string& utf8, float size) const;
  // Rasterises the glyph into the atlas the first time. The atlas starts 256 rows tall
  // (a level's text fills some 130) and doubles up to 1024 when a glyph does not fit:
  // rows keep their place, and every glyph's v is rescaled (so a quad made before the
  // growth needs its v times the old height over the new; Canvas2D does that).
  const Glyph& GetGlyph(uint32_t codepoint, float size);
  const std::shared_ptr<Texture2D>& atlas() const { return m_atlas; }
  // Bumped when the atlas was full and started over (glyphs placed before are stale).
  int atlasGeneration() const { return m_generation; }

  static std::vector<uint32_t> DecodeUtf8(const std::string& s);

 private:
  Font() = default;
  void GrowAtlas();
  struct Face;
  std::string m_path;
  std::vector<unsigned char> m_data;
  std::unique_ptr<Face> m_face;
  std::shared_ptr<Texture2D> m_atlas;
  std::map<std::pair<uint32_t, int>, Glyph> m_glyphs;
  int m_penX = 1, m_penY = 1, m_rowHeight = 0;
  int m_generation = 0;
};

}  // namespace engine
