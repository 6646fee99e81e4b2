#pragma once
#include <string>

#include "engine/input/InputTypes.h"

namespace engine {

// What a pad prints on a button, for texts that name one: "A" on an Xbox pad, "✕" on a
// PlayStation one, and on a Nintendo pad "B" for the south button (its letters sit the
// other way round). A pad the platform could not name reads like an Xbox pad, the
// letters most pads print.
struct PadGlyphs {
  static std::string Label(GamepadButton button, PadStyle style);
};

}  // namespace engine
