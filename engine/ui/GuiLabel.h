#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTheme.h"

namespace engine {

struct GuiStyle {
  float fontSize = 16.f;
  Color textColor{1.f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  std::string font;  // empty: the theme font
  bool shadow = false;
  // Filled behind the text when not fully transparent (notices over a busy scene).
  Color background{0.f, 0.f, 0.f, 0.f};
  float cornerRadius = 0.f;
};

// Components that draw immediate-mode labels each frame implement this; the UI pass
// calls OnGUI on every enabled one before it draws the labels.
class IImmediateGuiHandler {
 public:
  virtual ~IImmediateGuiHandler() = default;
  virtual void OnGUI() = 0;
};

// Immediate-mode text: a label asked for during a frame is drawn once, over every
// canvas, at the end of that frame. Rectangles are in GUI coordinates: screen pixels
// with the origin at the top-left corner and y growing downwards.
class GuiLabel {
 public:
  struct Entry {
    UiRect rect;
    std::string text;
    GuiStyle style;
  };
  static void Draw(const UiRect& rect, const std::string& text, const GuiStyle& style = {});
  // Labels asked for since the last Clear (the UI pass draws and clears them).
  static const std::vector<Entry>& pending();
  static void Clear();
};

}  // namespace engine
