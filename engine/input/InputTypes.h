#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen. Positions are screen pixels with the origin at the bottom-left
// corner and y up (the same space as the UI). The mouse, while its left button is held,
// is the finger with id -1 (isMouse).
struct Touch {
  int fingerId = 0;
  Vec2 position{0.f};
  Vec2 deltaPosition{0.f};  // movement since the previous frame; zero when it began
  Vec2 startPosition{0.f};  // where it went down
  TouchPhase phase = TouchPhase::Began;
  bool isMouse = false;
  bool touching() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

// Buttons by position, whatever the pad prints on them (South is A on most pads).
enum class GamepadButton { South, East, West, North, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };
// Whose letters a pad prints on its four face buttons (Generic: a pad the platform
// could not name).
enum class PadStyle { Generic, Xbox, PlayStation, Nintendo };
// Sticks in -1..1 with y up; triggers in 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

}  // namespace engine
