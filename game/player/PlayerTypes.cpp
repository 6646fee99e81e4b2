/*
 * Gathers the registration functions of the player folder behind one call, so that its types
 * become known to the reflection system. The functions are declared here by hand and not through
 * headers, so a misspelled name shows up only when linking.
 */
#include "game/player/PlayerTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterAnalogicControllerTypes();
void RegisterAutopilotTypes();
void RegisterBallControllerTypes();
void RegisterBallTypes();
void RegisterCameraFollowTypes();
void RegisterCanvasEventExtensionTypes();
void RegisterCanvasEventsTypes();
void RegisterControlSchemeSelectorTypes();
void RegisterKeyboardControllerTypes();
void RegisterLevelCameraTypes();
void RegisterReplayPlayerTypes();
void RegisterReplayRecorderTypes();
void RegisterStickLayoutTypes();
void RegisterGhostTypes();
void RegisterTiltControllerTypes();
void RegistercameraTypes();
void RegisterseguepontoTypes();

// A new class needs both a declaration above and a call here; with the declaration alone the
// program still builds, but the type stays unregistered.
void RegisterAllPlayerTypes() {
  RegisterAnalogicControllerTypes();
  RegisterAutopilotTypes();
  RegisterBallControllerTypes();
  RegisterBallTypes();
  RegisterCameraFollowTypes();
  RegisterCanvasEventExtensionTypes();
  RegisterCanvasEventsTypes();
  RegisterControlSchemeSelectorTypes();
  RegisterKeyboardControllerTypes();
  RegisterLevelCameraTypes();
  RegisterReplayPlayerTypes();
  RegisterReplayRecorderTypes();
  RegisterStickLayoutTypes();
  RegisterGhostTypes();
  RegisterTiltControllerTypes();
  RegistercameraTypes();
  RegisterseguepontoTypes();
}

}  // namespace game
