/*
 * Gives the text to show for a pad button in the style of the connected pad. Face buttons are
 * looked up by position in one table per style, the middle and shoulder buttons choose their names
 * inline, and the D-pad arrows are the same for all styles.
 */
#include "engine/input/PadGlyphs.h"

namespace engine {

std::string PadGlyphs::Label(GamepadButton button, PadStyle style) {
  // South, East, West, North.
  static const char* const kXbox[] = {"A", "B", "X", "Y"};
  static const char* const kPlayStation[] = {"\u2715", "\u25CB", "\u25A1", "\u25B3"};
  static const char* const kNintendo[] = {"B", "A", "Y", "X"};
  // The enum value is the table index, so South, East, West and North must stay 0 to 3 in that
  // order. South gives "A" for Xbox but "B" for Nintendo.
  const int face = static_cast<int>(button);
  if (face <= static_cast<int>(GamepadButton::North)) {
    switch (style) {
      case PadStyle::PlayStation: return kPlayStation[face];
      case PadStyle::Nintendo: return kNintendo[face];
      // Generic pads share the Xbox letters.
      default: return kXbox[face];
    }
  }
  switch (button) {
    case GamepadButton::Back: return style == PadStyle::PlayStation ? "Share" : style == PadStyle::Nintendo ? "\u2212" : "View";
    case GamepadButton::Start: return style == PadStyle::PlayStation ? "Options" : style == PadStyle::Nintendo ? "+" : "Menu";
    case GamepadButton::LeftShoulder: return style == PadStyle::PlayStation ? "L1" : style == PadStyle::Nintendo ? "L" : "LB";
    case GamepadButton::RightShoulder: return style == PadStyle::PlayStation ? "R1" : style == PadStyle::Nintendo ? "R" : "RB";
    case GamepadButton::DPadUp: return "\u2191";
    case GamepadButton::DPadDown: return "\u2193";
    case GamepadButton::DPadLeft: return "\u2190";
    case GamepadButton::DPadRight: return "\u2192";
    default: return "";
  }
}

}  // namespace engine
