#include "game/level/CalcularPosicaoRelativa.h"

#include "engine/core/Platform.h"

namespace game {

// Written as screen / (design / pos) rather than pos * screen / design on purpose: the
// two differ in the last bit for some inputs, and layouts were tuned with this form.
float CalcularPosicaoRelativa::Width(float pos) {
  return static_cast<float>(engine::Platform::screenWidth()) / (800.f / pos);
}

float CalcularPosicaoRelativa::Height(float pos) {
  return static_cast<float>(engine::Platform::screenHeight()) / (480.f / pos);
}

CalcularPosicaoRelativa::Rect CalcularPosicaoRelativa::AutoRect(const Rect& pos) {
  return Rect{Width(pos.x), Height(pos.y), Width(pos.width), Height(pos.height)};
}

}  // namespace game
