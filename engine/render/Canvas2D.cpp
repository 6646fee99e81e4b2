/*
 * Turns rectangles, images, lines and text into quads on the CPU and groups them into batches that
 * keep submission order. Shapes and glyphs alike end in Quad, which applies the current matrix and
 * clip and extends the last batch or opens another. Text goes from DrawText through WrapText and
 * TextWithEffects to GlyphRun, which asks the Font for each glyph. Matrix and clip are read at
 * draw time, so changing them affects later draws only.
 */
#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(x1 - x0, 0.f), std::max(y1 - y0, 0.f)};
}

Canvas2D& Canvas2D::screen() {
  static Canvas2D c;
  return c;
}

// Also forgets clips left pushed and a matrix left set, so neither leaks into what is drawn next.
void Canvas2D::Clear() {
  m_vertices.clear();
  m_indices.clear();
  m_batches.clear();
  m_clips.clear();
  m_matrix = Mat4(1.f);
}

// The top of the stack is already the intersection of the clips below it, so Quad looks at the
// last entry only. The matrix is not applied to r: clips stay in screen pixels even when draws are
// transformed.
void Canvas2D::PushClip(const ScreenRect& r) { m_clips.push_back(m_clips.empty() ? r : m_clips.back().Intersect(r)); }
void Canvas2D::PopClip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

void Canvas2D::Quad(const std::shared_ptr<Texture>& tex, const Vec2 corners[4], const Vec2 uvs[4], const Color& c, Vec2 halfSize,
                    const Vec4& params) {
  if (c.a <= 0.f) return;
  const bool clipped = !m_clips.empty();
  const ScreenRect clip = clipped ? m_clips.back() : ScreenRect{};
  if (clipped && (clip.width <= 0 || clip.height <= 0)) return;
  // Only the last batch may grow. Joining an older one with the same texture would put this quad
  // beneath what was drawn in between, so textures A, B, A make three batches.
  if (m_batches.empty() || m_batches.back().texture != tex || m_batches.back().clipped != clipped ||
      (clipped && (m_batches.back().clip.x != clip.x || m_batches.back().clip.y != clip.y || m_batches.back().clip.width != clip.width ||
                   m_batches.back().clip.height != clip.height))) {
    m_batches.push_back(Batch{tex, clipped, clip, static_cast<uint32_t>(m_indices.size()), 0});
  }
  const uint32_t base = static_cast<uint32_t>(m_vertices.size());
  // Local coordinates: corners go top-left, top-right, bottom-right, bottom-left.
  const Vec2 local[4] = {{-halfSize.x, halfSize.y}, {halfSize.x, halfSize.y}, {halfSize.x, -halfSize.y}, {-halfSize.x, -halfSize.y}};
  for (int i = 0; i < 4; ++i) {
    Vec4 p = m_matrix * Vec4(corners[i], 0.f, 1.f);
    m_vertices.push_back(Vertex{Vec2(p), uvs[i], c, local[i], halfSize, params});
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2: base 4 gives 4, 5, 6, 4, 6, 7.
  // RescaleV counts on the first index of each six being the quad's lowest vertex.
  m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  m_batches.back().indexCount += 6;
}

void Canvas2D::RescaleV(const Texture& texture, float k) {
  for (const Batch& b : m_batches) {
    if (b.texture.get() != &texture) continue;
    // Quads: six indices over four vertices in a row.
    for (uint32_t i = b.firstIndex; i + 6 <= b.firstIndex + b.indexCount; i += 6)
      for (uint32_t v = m_indices[i]; v < m_indices[i] + 4; ++v) m_vertices[v].uv.y *= k;
  }
}

void Canvas2D::FillRoundedRect(const ScreenRect& r, float radius, const Color& c) {
  DrawImage(nullptr, r, Vec4(0.f, 0.f, 1.f, 1.f), c, {}, radius);
}

void Canvas2D::DrawImage(std::shared_ptr<Texture> texture, const ScreenRect& r, const Vec4& uv, const Color& tint, const ImageFill& fill,
                         float radius) {
  if (r.width <= 0 || r.height <= 0) return;
  if (fill.method != ImageFill::Method::None && fill.amount <= 0.f) return;
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  // Top of the rectangle shows the top of the image (v grows upwards in textures).
  const Vec2 uvs[4] = {{uv.x, uv.y + uv.w}, {uv.x + uv.z, uv.y + uv.w}, {uv.x + uv.z, uv.y}, {uv.x, uv.y}};
  const float maxRadius = std::min(r.width, r.height) * 0.5f;
  // Packs three choices into one number: the method (0..3), 4 times the origin, and 16 for
  // clockwise. Radial360 from the top, clockwise, gives 3 + 8 + 16 = 27. Unclamped, an origin of 4
  // would read as the clockwise part.
  float fillCode = 0.f;
  if (fill.method != ImageFill::Method::None)
    fillCode = static_cast<float>(static_cast<int>(fill.method) + 4 * std::clamp(fill.origin, 0, 3) + (fill.clockwise ? 16 : 0));
  Quad(texture, corners, uvs, tint, {r.width * 0.5f, r.height * 0.5f},
       {std::clamp(radius, 0.f, maxRadius), 0.f, fillCode, std::clamp(fill.amount, 0.f, 1.f)});
}

void Canvas2D::DrawLine(Vec2 a, Vec2 b, float thickness, const Color& c) {
  Vec2 d = b - a;
  float len = glm::length(d);
  // A line of zero length has no direction, and the division below would fail on it.
  if (len <= 0.f || thickness <= 0.f) return;
  d /= len;
  // Half a pixel more on each side keeps the smoothed edge at the requested width.
  const float hw = thickness * 0.5f + 0.5f, hl = len * 0.5f + 0.5f;
  // For a = (0, 0), b = (10, 0) and thickness 2, n is (0, 1), hl 5.5 and hw 1.5: the quad spans x
  // -0.5..10.5 and y -1.5..1.5.
  Vec2 n{-d.y, d.x};
  Vec2 mid = (a + b) * 0.5f;
  const Vec2 corners[4] = {mid - d * hl - n * hw, mid + d * hl - n * hw, mid + d * hl + n * hw, mid - d * hl + n * hw};
  const Vec2 uvs[4] = {{0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}, {0.f, 0.f}};
  Quad(nullptr, corners, uvs, c, {hl, hw}, {0.f, 0.f, 0.f, 1.f});
}

void Canvas2D::DrawRectOutline(const ScreenRect& r, float t, const Color& c) {
  FillRect({r.x, r.y, r.width, t}, c);
  FillRect({r.x, r.y + r.height - t, r.width, t}, c);
  // The sides stop short of the top and bottom strips so that corners aren't painted twice, which
  // would show in a translucent colour. A 50 pixel high outline with t = 2 has sides 46 high.
  FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
  FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Canvas2D::GlyphRun(Font& font, const std::string& text, Vec2 baseline, float size, const Color& c) {
  uint32_t prev = 0;
  float x = baseline.x;
  for (uint32_t cp : Font::DecodeUtf8(text)) {
    if (prev) x += font.Kerning(prev, cp, size);
    // Read before GetGlyph, which may make the atlas taller. Quads already in the canvas must be
    // rescaled before the new glyph is added, because its own v already refers to the new height.
    const int atlasRows = font.atlas()->height();
    const Font::Glyph& g = font.GetGlyph(cp, size);
    if (font.atlas()->height() != atlasRows) RescaleV(*font.atlas(), static_cast<float>(atlasRows) / static_cast<float>(font.atlas()->height()));
    if (g.visible) {
      // Whole pixels keep small text crisp.
      float gx = std::round(x) + g.x0, gy = std::round(baseline.y) + g.y0;
      float w = g.x1 - g.x0, h = g.y1 - g.y0;
      const Vec2 corners[4] = {{gx, gy}, {gx + w, gy}, {gx + w, gy + h}, {gx, gy + h}};
      const Vec2 uvs[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
      Quad(font.atlas(), corners, uvs, c, {w * 0.5f, h * 0.5f}, {0.f, 1.f, 0.f, 1.f});
    }
    // The pen keeps its fraction and only the placement is rounded, so rounding errors don't add
    // up along the line.
    x += g.advance;
    prev = cp;
  }
}

// Paints back to front: shadow, outline, then the text. The outline is eight shifted copies; the
// 0.7 puts the diagonal ones about as far out as the straight ones (width 2 gives 1.4, 1.4, a
// distance of 1.98).
void Canvas2D::TextWithEffects(Font& font, const std::string& text, Vec2 baseline, const TextStyle& s) {
  if (s.shadowOffset != Vec2(0.f) && s.shadowColor.a > 0.f) GlyphRun(font, text, baseline + s.shadowOffset, s.size, s.shadowColor);
  if (s.outlineWidth > 0.f && s.outlineColor.a > 0.f) {
    const float o = s.outlineWidth;
    const Vec2 offsets[8] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o * 0.7f, -o * 0.7f}, {o * 0.7f, -o * 0.7f}, {-o * 0.7f, o * 0.7f}, {o * 0.7f, o * 0.7f}};
    for (const Vec2& d : offsets) GlyphRun(font, text, baseline + d, s.size, s.outlineColor);
  }
  GlyphRun(font, text, baseline, s.size, s.color);
}

std::vector<Canvas2D::Line> Canvas2D::WrapText(const std::string& text, const TextStyle& style, float wrapWidth) const {
  std::vector<Line> lines;
  auto font = Font::Get(style.font);
  if (!font) return lines;
  size_t start = 0;
  // The <= lets a text that is empty or ends in a newline still yield its last, empty line.
  while (start <= text.size()) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (wrapWidth <= 0.f) {
      lines.push_back({para, font->MeasureWidth(para, style.size)});
    } else {
      // Greedy by words; a word wider than the line is split between characters.
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // At 10 pixels a character and a width of 55, "ab cd efg" becomes "ab cd" (50 wide) and
        // "efg", since the three words together need 90.
        if (font->MeasureWidth(candidate, style.size) <= wrapWidth || (line.empty() && word.empty())) {
          line = candidate;
        } else {
          if (!line.empty()) {
            lines.push_back({line, font->MeasureWidth(line, style.size)});
            line.clear();
          }
          // With the same numbers "abcdefgh" gives the line "abcde" and leaves "fgh", which later
          // words may join. Each pass removes at least one byte, so the loop ends.
          while (font->MeasureWidth(word, style.size) > wrapWidth && word.size() > 1) {
            size_t cut = word.size() - 1;
            while (cut > 1 && font->MeasureWidth(word.substr(0, cut), style.size) > wrapWidth) --cut;
            while (cut > 1 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;  // not inside a UTF-8 sequence
            lines.push_back({word.substr(0, cut), font->MeasureWidth(word.substr(0, cut), style.size)});
            word = word.substr(cut);
          }
          line = word;
        }
        if (sp == std::string::npos) break;
        i = sp + 1;
      }
      lines.push_back({line, font->MeasureWidth(line, style.size)});
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

Vec2 Canvas2D::MeasureText(const std::string& text, const TextStyle& style, float wrapWidth) const {
  auto font = Font::Get(style.font);
  if (!font) return Vec2(0.f);
  auto lines = WrapText(text, style, wrapWidth);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  const float lh = font->LineHeight(style.size) * style.lineSpacing;
  // Line spacing counts between baselines only: three lines with lh 20, ascent 15 and descent 4
  // are 2 * 20 + 19 = 59 high. DrawText uses the same sum.
  return {w, lines.empty() ? 0.f : lh * static_cast<float>(lines.size() - 1) + font->Ascent(style.size) + font->Descent(style.size)};
}

Vec2 Canvas2D::DrawText(const std::string& text, const ScreenRect& r, const TextStyle& style) {
  auto font = Font::Get(style.font);
  if (!font || text.empty()) return Vec2(0.f);
  auto lines = WrapText(text, style, style.wrap ? r.width : 0.f);
  const float lh = font->LineHeight(style.size) * style.lineSpacing;
  const float asc = font->Ascent(style.size), desc = font->Descent(style.size);
  const float blockH = lh * static_cast<float>(lines.size() - 1) + asc + desc;
  float top = r.y;
  // A block taller than r sticks out of it, on both sides when centred; nothing is clipped here.
  if (style.valign == TextVAlign::Middle) top = r.y + (r.height - blockH) * 0.5f;
  else if (style.valign == TextVAlign::Bottom) top = r.y + r.height - blockH;
  float widest = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    widest = std::max(widest, l.width);
    float x = r.x;
    if (style.align == TextAlign::Center) x = r.x + (r.width - l.width) * 0.5f;
    else if (style.align == TextAlign::Right) x = r.x + r.width - l.width;
    TextWithEffects(*font, l.text, {x, top + asc + lh * static_cast<float>(i)}, style);
  }
  return {widest, blockH};
}

// Takes the text as a single run: newlines don't break it, and the style's alignment and wrap are
// not used.
void Canvas2D::DrawTextLine(const std::string& text, Vec2 baseline, const TextStyle& style) {
  if (auto font = Font::Get(style.font)) TextWithEffects(*font, text, baseline, style);
}

}  // namespace engine
