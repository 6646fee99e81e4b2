#pragma once

namespace game {

// The comfort setting "reducedMotion" (stored 0 or 1, off when absent): camera flights
// and the credits tour go four times faster and nothing on screen punches or pulses.
// Only looks change; the simulation never reads it.
class ReducedMotion {
 public:
  static constexpr const char* kPrefsKey = "reducedMotion";
  static constexpr float kSpeedUp = 4.f;
  static bool enabled();
  static void setEnabled(bool value);
  // How long a camera move of `seconds` takes with the setting as it is.
  static float Seconds(float seconds);
};

}  // namespace game
