/*
 * Gathers the registration functions of the folder's components into one call, so that their types
 * become known to the reflection system by name.
 */
#include "game/fx/FxTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterGameAudioTypes();
void RegisterPlanarRealtimeReflectioTypes();
void RegisterColorCycleTypes();
void RegisterUVScrollingTypes();
void RegistercorfogTypes();
void RegisterBumpLightMapTypes();
void RegisterExampleClassTypes();
void RegisterMasterCubeTypes();
void RegisterDemoBehaviourTypes();
void RegisterUpdateReflectionProbeOnCollisionTypes();
void RegisterManualUpdateReflectionProbeTypes();

// A new component needs both a declaration above and a call here; with the call left out the code
// still compiles, but this list does not register the type.
void RegisterAllFxTypes() {
  RegisterGameAudioTypes();
  RegisterPlanarRealtimeReflectioTypes();
  RegisterColorCycleTypes();
  RegisterUVScrollingTypes();
  RegistercorfogTypes();
  RegisterBumpLightMapTypes();
  RegisterExampleClassTypes();
  RegisterMasterCubeTypes();
  RegisterDemoBehaviourTypes();
  RegisterUpdateReflectionProbeOnCollisionTypes();
  RegisterManualUpdateReflectionProbeTypes();
}

}  // namespace game
