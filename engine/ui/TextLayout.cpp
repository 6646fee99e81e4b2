/*
 * Breaks text into lines and gives each one a baseline origin inside a rectangle. The UTF-8 input
 * is decoded to code points first, so a break cannot fall inside a multi-byte character, and each
 * finished line is encoded back. Layout calls BreakLines, which splits at newlines and hands each
 * paragraph to BreakParagraph when wrapping applies.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/UiFont.h"

namespace engine {

namespace {

// Encodes the half-open range [from, to) as UTF-8. U+00E9 becomes 0xC3 0xA9: the top bits go in
// the lead byte, the low six in the next.
std::string Encode(const std::vector<uint32_t>& cps, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    uint32_t c = cps[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void BreakParagraph(const UiFont& font, const std::vector<uint32_t>& cps, float size, float width, std::vector<std::string>& out) {
  size_t lineStart = 0, lastSpace = std::string::npos;
  float w = 0;
  for (size_t i = 0; i < cps.size(); ++i) {
    float adv = font.Advance(cps[i], size) + (i > lineStart ? font.Kerning(cps[i - 1], cps[i], size) : 0.f);
    if (cps[i] == ' ') lastSpace = i;
    // A space does not start a new line, so it may hang past the edge. Requiring i > lineStart
    // keeps at least one character on a line, even when the width is narrower than a glyph.
    if (w + adv > width && i > lineStart && cps[i] != ' ') {
      // A space at the very start of the line is no use as a break, since it would give an empty
      // line; the word is split at i instead.
      size_t breakAt = lastSpace != std::string::npos && lastSpace > lineStart ? lastSpace : i;
      out.push_back(Encode(cps, lineStart, breakAt));
      lineStart = breakAt;
      while (lineStart < cps.size() && cps[lineStart] == ' ') ++lineStart;  // spaces at a break vanish
      lastSpace = std::string::npos;
      w = 0;
      // Measures again what moved to the new line, up to and including i. With 10-pixel letters
      // and a width of 40, "ab cd" overflows at 'd'; "ab" is emitted and w restarts at 20 for
      // "cd".
      for (size_t k = lineStart; k <= i && k < cps.size(); ++k)
        w += font.Advance(cps[k], size) + (k > lineStart ? font.Kerning(cps[k - 1], cps[k], size) : 0.f);
      continue;
    }
    w += adv;
  }
  size_t end = cps.size();
  while (end > lineStart && cps[end - 1] == ' ') --end;
  // An empty paragraph still emits an empty string, so blank lines keep their height.
  out.push_back(Encode(cps, lineStart, end));
}

}  // namespace

std::vector<std::string> TextLayout::BreakLines(const UiFont& font, const std::string& text, float size, float width, bool wrap) {
  std::vector<std::string> out;
  std::vector<uint32_t> all = UiFont::DecodeUtf8(text);
  size_t start = 0;
  // Running one step past the end flushes the last paragraph; "a\n" gives "a" and an empty line.
  for (size_t i = 0; i <= all.size(); ++i) {
    if (i < all.size() && all[i] != '\n') continue;
    std::vector<uint32_t> para(all.begin() + start, all.begin() + i);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (wrap && width > 0)
      BreakParagraph(font, para, size, width, out);
    else
      out.push_back(Encode(para, 0, para.size()));
    start = i + 1;
  }
  return out;
}

TextLayout TextLayout::Layout(const UiFont& font, const std::string& text, float size, const UiRect& rect, TextAnchor alignment,
                              bool wrap, float lineSpacing) {
  TextLayout out;
  if (text.empty() || size <= 0) return out;
  std::vector<std::string> lines = BreakLines(font, text, size, rect.width, wrap);
  float lineHeight = font.LineHeight(size) * lineSpacing;
  float ascent = font.Ascent(size), descent = font.Descent(size);
  // With a line height of 20, ascent 15 and descent -4, three lines take 40 + 15 + 4 = 59.
  out.height = lineHeight * (lines.size() - 1) + ascent - descent;
  int a = static_cast<int>(alignment);
  // Relies on the numbering of TextAnchor: MiddleRight is 5, so column 2 and row 1.
  int column = a % 3, row = a / 3;
  // Top of the block, in rect space (y up).
  float top = row == 0 ? rect.yMax() : row == 1 ? rect.y + (rect.height + out.height) * 0.5f : rect.y + out.height;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line line;
    line.text = lines[i];
    line.width = font.MeasureWidth(line.text, size);
    float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - line.width) * 0.5f : rect.xMax() - line.width;
    line.origin = {x, top - ascent - lineHeight * static_cast<float>(i)};
    out.lines.push_back(std::move(line));
  }
  return out;
}

}  // namespace engine
