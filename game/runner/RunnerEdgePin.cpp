/*
 * Places its object each frame at a distance from the camera's centre derived from the camera's
 * current size and the screen's aspect. Only x is written, so height and depth stay as the scene
 * set them.
 */
#include "game/runner/RunnerEdgePin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"

namespace game {

void RunnerEdgePin::LateUpdate() {
  const int h = engine::Platform::screenHeight();
  if (!camera || h <= 0) return;
  const float aspect = static_cast<float>(engine::Platform::screenWidth()) / static_cast<float>(h);
  const float halfWidth = camera->orthographicSize * aspect;
  engine::Vec3 p = transform()->position();
  // With size 6 and aspect 1.5 the half width is 9; a margin of 1 then puts side 1 at camera x + 8
  // and side -1 at camera x - 8.
  p.x = camera->transform()->position().x + static_cast<float>(side) * (halfWidth - margin);
  transform()->setPosition(p);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerEdgePinTypes() {
  engine::Register<RunnerEdgePin>("RunnerEdgePin", "Component")
      .Field("camera", &RunnerEdgePin::camera)
      .Field("side", &RunnerEdgePin::side)
      .Field("margin", &RunnerEdgePin::margin);
}

}  // namespace game
