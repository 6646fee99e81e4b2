/*
 * Returns altered copies of a colour, either swapping one float channel directly or taking all
 * four channels through bytes first.
 */
#include "game/util/Colors.h"

#include <cmath>

namespace game::SceneQuery {

engine::Color Colors::WithRed(const engine::Color& c, float newRed) { return {newRed, c.g, c.b, c.a}; }
engine::Color Colors::WithGreen(const engine::Color& c, float newGreen) { return {c.r, newGreen, c.b, c.a}; }
engine::Color Colors::WithBlue(const engine::Color& c, float newBlue) { return {c.r, c.g, newBlue, c.a}; }
engine::Color Colors::WithAlpha(const engine::Color& c, float newAlpha) { return {c.r, c.g, c.b, newAlpha}; }

std::uint8_t Colors::ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(engine::Clamp01(channel) * 255.f));
}

engine::Color Colors::WithByte(const engine::Color& c, int channel, std::uint8_t value) {
  engine::Color out;
  // The untouched channels are rounded as well: 0.5 scales to 127.5, becomes byte 128 and comes
  // back as about 0.502.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(i == channel ? value : ToByte(c[i])) / 255.f;
  return out;
}

}  // namespace game::SceneQuery
