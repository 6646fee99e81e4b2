#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class UiFont;

enum class TextAnchor {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};

// Breaks text into lines that fit a width and places them in a rectangle.
struct TextLayout {
  struct Line {
    std::string text;
    float width = 0;
    Vec2 origin{0.f};  // left end of the baseline, in the rectangle's space (y up)
  };
  std::vector<Line> lines;
  float height = 0;  // of the whole block

  // Words break at spaces; a word longer than the width is split between characters.
  // Explicit '\n' always breaks. wrapWidth <= 0 or !wrap keeps each paragraph on one line.
  static std::vector<std::string> BreakLines(const UiFont& font, const std::string& text, float fontSize, float wrapWidth, bool wrap);
  static TextLayout Layout(const UiFont& font, const std::string& text, float fontSize, const UiRect& rect, TextAnchor alignment,
                           bool wrap, float lineSpacing = 1.f);
};

}  // namespace engine
