// Pad buttons named by what the pad prints, and the pad whose letters the texts use.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/input/PadGlyphs.h"

using namespace engine;

TEST(PadGlyphsTest, EachPadNamesItsFaceButtonsByPosition) {
  struct Case {
    PadStyle style;
    const char *south, *east, *west, *north;
  } cases[] = {
      {PadStyle::Xbox, "A", "B", "X", "Y"},
      {PadStyle::PlayStation, "\u2715", "\u25CB", "\u25A1", "\u25B3"},
      {PadStyle::Nintendo, "B", "A", "Y", "X"},  // the letters sit the other way round
      {PadStyle::Generic, "A", "B", "X", "Y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_EQ(PadGlyphs::Label(GamepadButton::South, c.style), c.south);
    EXPECT_EQ(PadGlyphs::Label(GamepadButton::East, c.style), c.east);
    EXPECT_EQ(PadGlyphs::Label(GamepadButton::West, c.style), c.west);
    EXPECT_EQ(PadGlyphs::Label(GamepadButton::North, c.style), c.north);
  }
}

TEST(PadGlyphsTest, TheTextsFollowThePadPressedLast) {
  Runtime rt;
  InputState& in = InputState::Get();
  EXPECT_EQ(in.padStyle(), PadStyle::Generic);  // no pad
  in.InjectGamepadConnected(4, true, PadStyle::PlayStation);
  in.InjectGamepadConnected(7, true, PadStyle::Nintendo);
  rt.Frame(0.02);
  EXPECT_EQ(in.padStyle(), PadStyle::PlayStation);  // none pressed yet: the first connected
  in.InjectGamepadButton(7, GamepadButton::South, true);
  rt.Frame(0.02);
  EXPECT_EQ(in.padStyle(), PadStyle::Nintendo);
  in.InjectGamepadConnected(7, false);
  rt.Frame(0.02);
  EXPECT_EQ(in.padStyle(), PadStyle::PlayStation);
}
