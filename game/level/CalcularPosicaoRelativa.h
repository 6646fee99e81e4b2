#pragma once

namespace game {

// Scales positions and sizes laid out for an 800 x 480 screen to the current screen.
class CalcularPosicaoRelativa {
 public:
  struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
  };

  static float Width(float pos);
  static float Height(float pos);
  static Rect AutoRect(const Rect& pos);
};

}  // namespace game
