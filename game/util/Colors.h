#pragma once
#include <concepts>
#include <cstdint>

#include "engine/core/Math.h"

namespace game::SceneQuery {

struct Colors {
  // The same colour with one channel replaced (not clamped).
  static engine::Color WithRed(const engine::Color& c, float newRed);
  static engine::Color WithGreen(const engine::Color& c, float newGreen);
  static engine::Color WithBlue(const engine::Color& c, float newBlue);
  static engine::Color WithAlpha(const engine::Color& c, float newAlpha);

  // Byte versions: the colour goes through its 32-bit form (each channel clamped to 0..1,
  // times 255, rounded), one byte is replaced, and it comes back as byte / 255. Only an
  // actual byte picks these, so WithAlpha(c, 0) stays the float version.
  template <std::same_as<std::uint8_t> B>
  static engine::Color WithRed(const engine::Color& c, B newRed) { return WithByte(c, 0, newRed); }
  template <std::same_as<std::uint8_t> B>
  static engine::Color WithGreen(const engine::Color& c, B newGreen) { return WithByte(c, 1, newGreen); }
  template <std::same_as<std::uint8_t> B>
  static engine::Color WithBlue(const engine::Color& c, B newBlue) { return WithByte(c, 2, newBlue); }
  template <std::same_as<std::uint8_t> B>
  static engine::Color WithAlpha(const engine::Color& c, B newAlpha) { return WithByte(c, 3, newAlpha); }

  static std::uint8_t ToByte(float channel);

 private:
  static engine::Color WithByte(const engine::Color& c, int channel, std::uint8_t value);
};

}  // namespace game::SceneQuery
