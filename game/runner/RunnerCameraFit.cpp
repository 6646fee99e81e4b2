/*
 * Recomputes an orthographic camera's size every frame from the current screen shape, so a resized
 * window or a turned device is followed without any event.
 */
#include "game/runner/RunnerCameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"

namespace game {

// The size is half the visible height, so the width is turned into a height through the aspect.
// For a 7.4 x 12 box, aspect 0.5 gives max(6, 7.4) = 7.4, and aspect 2 gives max(6, 1.85) = 6.
float RunnerCameraFit::SizeFor(float width, float height, float aspect) {
  return std::max(height * 0.5f, aspect > 0 ? width * 0.5f / aspect : height * 0.5f);
}

void RunnerCameraFit::LateUpdate() {
  auto* cam = GetComponent<engine::Camera>();
  const int h = engine::Platform::screenHeight();
  if (!cam || h <= 0) return;
  cam->orthographicSize = SizeFor(width, height, static_cast<float>(engine::Platform::screenWidth()) / static_cast<float>(h));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunnerCameraFitTypes() {
  engine::Register<RunnerCameraFit>("RunnerCameraFit", "Component")
      .Field("width", &RunnerCameraFit::width)
      .Field("height", &RunnerCameraFit::height);
}

}  // namespace game
