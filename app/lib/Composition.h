#pragma once
// The composition root: which modules exist and in what order they start, and every
// folder's type registration. Read this file to learn the life of the program.
#include <memory>
#include <vector>

#include "engine/core/AppModule.h"

namespace engine {
class Runtime;
}

namespace app {

// Every reflected engine and game type, folder by folder. Safe to call again.
void RegisterAllTypes();

// The runtime's services in start order, which is also their order within each phase
// of the frame; the runtime tears them down in reverse, after the last object. Each
// piece of a run's state (no phase) comes before the services that use it:
//   resource cache assets and templates this run loaded (no phase)
//   prefs store    the preferences read from the file, changes not yet saved (no phase)
//   physics world  PhysicsStep: one Bullet step after FixedUpdate
//   tweens         AfterUpdate: every tween, scaled and unscaled
//   audio mixer    PollInput: advances with real time when no device pulls
//   input          PollInput: device events and scripted input, then the frame's state
//   render look    fog, ambient light, sky of this run (no phase)
//   screen         window requests: size, full screen, pacing (no phase)
//   gizmos         what the editor helpers recorded this frame (no phase)
//   UI pass        Render: canvases and labels into the 2D layer
//   video          Render: cameras, the 2D layer, screenshots, swap (opened by its module)
//   prefs saver    EndOfFrame: writes the store if the frame changed it
// The frame itself (Runtime::Frame): PollInput, Start, fixed steps (FixedUpdate,
// PhysicsStep, routines), Start, Update, routines, timers, AfterUpdate, LateUpdate,
// Render, end-of-frame routines, EndOfFrame, destruction, scene activation.
void AddServices(engine::Runtime& runtime);

struct ModuleEntry {
  const char* name;
  std::unique_ptr<engine::AppModule> (*make)();
};
// The executable's modules in start order; they finish in that order and stop in reverse.
const std::vector<ModuleEntry>& Modules();

}  // namespace app
