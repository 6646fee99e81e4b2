/*
 * Turns a text component into draw commands, one for each non-empty line in each pass. Measuring
 * and drawing both start from the translated string, so a label sized by PreferredSize matches
 * what Populate emits when nothing wraps. Shadow and outline are extra copies of the same layout,
 * added before the main text because the list draws later commands on top.
 */
#include "engine/ui/Text.h"

#include "engine/data/TypeInfo.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFont.h"

namespace engine {

namespace {
}

Text::Text() {
  raycastTarget = false;
  color = UiTheme::text();
}

std::string Text::shownText() const { return Localization::Translate(text); }

TextLayout Text::Layout() const {
  RectTransform* rt = rectTransform();
  UiRect r = rt ? rt->rect() : UiRect{};
  return TextLayout::Layout(UiFont::Get(font), shownText(), fontSize, r, alignment, wrap, lineSpacing);
}

// Width 0 with wrap off leaves only explicit line breaks. The height matches TextLayout::Layout:
// lineSpacing stretches the gaps between baselines, not the first line, and the descent is
// negative, so subtracting it adds the part below the last baseline.
Vec2 Text::PreferredSize() const {
  const UiFont& f = UiFont::Get(font);
  float w = 0;
  auto lines = TextLayout::BreakLines(f, shownText(), fontSize, 0, false);
  for (auto& l : lines) w = std::max(w, f.MeasureWidth(l, fontSize));
  float h = lines.empty() ? 0 : f.LineHeight(fontSize) * lineSpacing * (lines.size() - 1) + f.Ascent(fontSize) - f.Descent(fontSize);
  return {w, h};
}

void Text::Populate(UiDrawList& list, const Mat4& matrix, float alpha) const {
  if (text.empty()) return;
  Color main = FinalColor(alpha);
  // Invisible text stops here, before the cost of a layout.
  if (main.a <= 0) return;
  TextLayout layout = Layout();
  auto emit = [&](Vec2 offset, Color c) {
    for (auto& line : layout.lines) {
      if (line.text.empty()) continue;
      UiDrawCommand cmd;
      cmd.kind = UiDrawCommand::Kind::Text;
      cmd.matrix = matrix;
      cmd.text = line.text;
      cmd.origin = line.origin + offset;
      cmd.fontSize = fontSize;
      cmd.font = font;
      cmd.color = c;
      list.Add(std::move(cmd));
    }
  };
  if (shadow) {
    Color c = shadowColor;
    // The shadow fades with the text: a shadow alpha of 0.5 under text at 0.5 draws at 0.25.
    c.a *= main.a;
    emit(shadowOffset, c);
  }
  if (outline) {
    Color c = outlineColor;
    c.a *= main.a;
    const float d = outlineWidth;
    // Eight copies, one towards each side and corner, surround the glyphs; the corner ones lie
    // about 1.41 times outlineWidth away.
    for (Vec2 o : {Vec2(-d, -d), Vec2(d, -d), Vec2(-d, d), Vec2(d, d), Vec2(0, d), Vec2(0, -d), Vec2(d, 0), Vec2(-d, 0)}) emit(o, c);
  }
  emit(Vec2(0.f), main);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTextTypes() {
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                                        {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                                        {"LowerRight", 8}});
  Register<Text>("Text", "Graphic")
                 .Field("text", &Text::text)
                 .Field("font", &Text::font)
                 .Field("fontSize", &Text::fontSize)
                 .Field("alignment", &Text::alignment)
                 .Field("wrap", &Text::wrap)
                 .Field("lineSpacing", &Text::lineSpacing)
                 .Field("shadow", &Text::shadow)
                 .Field("shadowColor", &Text::shadowColor)
                 .Field("shadowOffset", &Text::shadowOffset)
                 .Field("outline", &Text::outline)
                 .Field("outlineColor", &Text::outlineColor)
                 .Field("outlineWidth", &Text::outlineWidth);
}

}  // namespace engine
