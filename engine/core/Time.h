#pragma once
#include "engine/core/Runtime.h"

namespace engine {

// Frame time of the running engine. Inside FixedUpdate, deltaTime is the fixed step.
struct Time {
  static float deltaTime() { return static_cast<float>(Runtime::Get().time().deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(Runtime::Get().time().unscaledDeltaTime); }
  static float fixedDeltaTime() { return static_cast<float>(Runtime::Get().time().fixedDeltaTime); }
  static void setFixedDeltaTime(float v) { Runtime::Get().time().fixedDeltaTime = v > 0 ? v : 0.02; }
  static float timeScale() { return static_cast<float>(Runtime::Get().time().timeScale); }
  static void setTimeScale(float v) { Runtime::Get().time().timeScale = v > 0 ? v : 0; }
  static float time() { return static_cast<float>(Runtime::Get().time().time); }
  static float unscaledTime() { return static_cast<float>(Runtime::Get().time().unscaledTime); }
  // Real time since start: the sum of frame times, never the wall clock.
  static float realtimeSinceStartup() { return static_cast<float>(Runtime::Get().time().unscaledTime); }
  static float fixedTime() { return static_cast<float>(Runtime::Get().time().fixedTime); }
  static long long frameCount() { return Runtime::Get().time().frameCount; }
  static bool inFixedTimeStep() { return Runtime::Get().time().inFixedTimeStep; }
};

}  // namespace engine
