#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

// The one look of the game's screens: a font, a small palette and sizes that stay
// readable on a phone held at arm's length (sizes are in reference-resolution units of
// a 1280x720 canvas scaled with CanvasScaler).
struct UiTheme {
  static std::string fontPath();

  // Palette.
  static Color background() { return Rgb(0x1B, 0x26, 0x3B); }   // deep navy, full-screen backdrops
  static Color panel() { return Rgb(0x24, 0x33, 0x4F, 0xEE); }   // rounded panels
  static Color panelLight() { return Rgb(0x35, 0x4A, 0x70); }    // inset areas, slider tracks
  static Color primary() { return Rgb(0x3D, 0x9B, 0xE9); }       // buttons, fills
  static Color accent() { return Rgb(0xF5, 0xB9, 0x41); }        // highlights, the clock
  static Color success() { return Rgb(0x4C, 0xC3, 0x8A); }
  static Color danger() { return Rgb(0xE5, 0x5B, 0x5B); }
  static Color text() { return Rgb(0xF4, 0xF6, 0xFA); }
  static Color textMuted() { return Rgb(0xA9, 0xB7, 0xCC); }
  static Color shadow() { return Color(0.f, 0.f, 0.f, 0.45f); }

  // Selectable tints (multiplied with the graphic's colour).
  static Color tintNormal() { return Color(1.f); }
  static Color tintHighlighted() { return Color(0.92f, 0.95f, 1.f, 1.f); }
  static Color tintPressed() { return Color(0.75f, 0.78f, 0.85f, 1.f); }
  static Color tintSelected() { return Color(0.96f, 0.96f, 0.96f, 1.f); }
  static Color tintDisabled() { return Color(0.78f, 0.78f, 0.78f, 0.5f); }

  // Sizes.
  static constexpr float titleSize = 56.f;
  static constexpr float headingSize = 40.f;
  static constexpr float bodySize = 30.f;
  static constexpr float smallSize = 24.f;
  static constexpr float cornerRadius = 18.f;
  static constexpr float buttonHeight = 88.f;  // a comfortable thumb target on a phone
  static constexpr float spacing = 24.f;

  static Color Rgb(int r, int g, int b, int a = 255) { return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f); }
};

}  // namespace engine
