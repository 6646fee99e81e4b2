/*
 * Copies the figure's static health value into the scale and position of a bar each frame.
 */
#include "game/runner/RunnerHealthBar.h"

#include <algorithm>

#include "engine/data/TypeInfo.h"
#include "game/runner/PlayerController.h"

namespace game {

void RunnerHealthBar::Update() {
  if (!fill) return;
  const float k = std::clamp(PlayerController::playerHealthCount / 100.f, 0.f, 1.f);
  engine::Vec3 s = fill->localScale();
  // The small floor keeps the scale from reaching zero at no health.
  s.x = std::max(k * width, 0.001f);
  fill->setLocalScale(s);
  engine::Vec3 p = fill->localPosition();
  // Scaling works about the centre, so the bar is shifted to hold its left end. At health 50 and
  // width 3, the scale is 1.5 and x is -0.75: a unit-wide mesh spans -1.5 to 0.
  p.x = -0.5f * width * (1.f - k);
  fill->setLocalPosition(p);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerHealthBarTypes() {
  engine::Register<RunnerHealthBar>("RunnerHealthBar", "Component")
      .Field("fill", &RunnerHealthBar::fill)
      .Field("width", &RunnerHealthBar::width);
}

}  // namespace game
