// The simulation stands on core, data, async and physics alone: this program links only
// those libraries (no render, ui, audio, input or platform), loads a scene file and steps
// it. If a lower layer came to need the renderer, this program would fail to link.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/DataTypes.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

int main() {
  engine::RegisterAllDataTypes();
  engine::RegisterAllPhysicsTypes();
  engine::Runtime runtime;
  engine::Resources::SetRoot(TILTRUN_FIXTURES "/layers");
  engine::Resources::InstallSceneResolver(runtime);
  std::string error;
  if (!runtime.LoadNow("Drop", &error)) {
    std::fprintf(stderr, "scene did not load: %s\n", error.c_str());
    return 1;
  }
  engine::GameObject* ball = runtime.FindByPath("Ball");
  if (!ball || !ball->GetComponent<engine::Rigidbody>()) {
    std::fprintf(stderr, "the scene has no ball with a rigid body\n");
    return 1;
  }
  // Two seconds of 0.02 s frames: the ball falls 2.5 m onto the floor and rests there.
  for (int i = 0; i < 100; ++i) runtime.Frame(0.02);
  const float y = ball->transform()->position().y;
  if (runtime.time().fixedStepCount != 100 || std::fabs(y - 0.5f) > 0.05f) {
    std::fprintf(stderr, "after 100 steps: %lld fixed steps, ball at y=%.3f (expected 100 and 0.5)\n",
                 runtime.time().fixedStepCount, y);
    return 1;
  }
  std::printf("ball rests at y=%.3f after %lld fixed steps\n", y, runtime.time().fixedStepCount);
  return 0;
}
