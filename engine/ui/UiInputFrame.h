#pragma once
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One frame of the input the event system reads: the mouse, fingers and navigation.
// Positions are screen pixels, origin bottom-left, y up (the canvas convention).
struct UiInputFrame {
  struct Touch {
    int fingerId = 0;
    Vec2 position{0.f};
    bool ended = false;  // lifted this frame; position is where it left
  };
  bool mousePresent = false;
  Vec2 mousePosition{0.f};
  std::array<bool, 3> mouseButtons{};  // held: left, right, middle
  // Pressed / released during this frame: a press and release between two frames
  // leaves the button not held, but it still clicks.
  std::array<bool, 3> mouseDown{}, mouseUp{};
  Vec2 scrollDelta{0.f};
  std::vector<Touch> touches;  // fingers on the screen, and those lifted this frame
  Vec2 move{0.f};              // navigation axes in -1..1 (arrows, stick)
  bool submit = false;         // pressed this frame
  bool cancel = false;
};

}  // namespace engine
