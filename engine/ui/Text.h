#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTheme.h"

namespace engine {

// A block of text laid out in its rectangle. Texts are not pointer targets unless
// raycastTarget is set, so a label on a button never steals the button's press.
class Text : public Graphic {
  TILTRUN_COMPONENT(Text)
 public:
  Text();
  std::string text;
  std::string font;  // path of a face; empty uses the theme font
  float fontSize = UiTheme::bodySize;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.f;
  bool shadow = false;
  Color shadowColor = UiTheme::shadow();
  Vec2 shadowOffset{2.f, -2.f};
  bool outline = false;
  Color outlineColor{0.f, 0.f, 0.f, 1.f};
  float outlineWidth = 1.5f;

  // What the player reads: `text` is the English key, shown in the current language.
  std::string shownText() const;
  TextLayout Layout() const;
  // Width and height the text needs without wrapping.
  Vec2 PreferredSize() const;
  void Populate(UiDrawList& list, const Mat4& matrix, float alpha) const override;
};

}  // namespace engine
