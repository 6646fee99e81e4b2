/*
 * Draws a warning panel in immediate mode while PlayerPrefs reports failing saves. OnGUI asks Text
 * for the message on each call and stops on an empty one, so the notice comes and goes with the
 * save state and keeps no state of its own.
 */
#include "game/ui/SaveNotice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Platform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Localization.h"

namespace game {

std::string SaveNotice::Text() {
  if (!engine::PlayerPrefs::saveFailing()) return "";
  return engine::Localization::Fill(
      "Your progress is not being saved. Free some disk space or make {0} writable; the game keeps trying.",
      engine::PlayerPrefs::directory());
}

void SaveNotice::OnGUI() {
  const std::string text = Text();
  if (text.empty()) return;
  const float w = static_cast<float>(engine::Platform::screenWidth());
  const float h = static_cast<float>(engine::Platform::screenHeight());
  engine::GuiStyle style;
  style.fontSize = std::clamp(std::min(w, h) / 30.f, 14.f, 30.f);
  style.textColor = engine::Color(1.f, 0.82f, 0.35f, 1.f);
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.wordWrap = true;
  style.background = engine::Color(0.13f, 0.17f, 0.27f, 0.92f);  // the HUD's panel colour
  style.cornerRadius = style.fontSize * 0.6f;
  // A panel below the menu's title and the HUD's clock, as high as the wrapped text.
  const float margin = std::min(w * 0.05f, 48.f);
  const float width = std::min(w - 2 * margin, style.fontSize * 40.f);
  // Estimates characters per line from an average glyph width of 0.56 of the font size; the floor
  // of 1 keeps the division below valid on very narrow screens. At 1280x720 the font is 24 and the
  // width 960, so about 69 fit, and 150 bytes of text take 3 lines.
  const float perLine = std::max(1.f, (width - style.fontSize) / (style.fontSize * 0.56f));
  const float lines = std::ceil(static_cast<float>(text.size()) / perLine);
  const float height = lines * style.fontSize * 1.3f + style.fontSize * 1.2f;
  engine::GuiLabel::Draw(engine::UiRect((w - width) / 2, h * 0.25f, width, height), text, style);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSaveNoticeTypes() { engine::Register<SaveNotice>("SaveNotice", "Component"); }

}  // namespace game
