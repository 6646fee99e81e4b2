/*
 * Gathers the folder's registration functions behind one call. They are declared here by hand, so
 * each name must match its definition exactly; a mismatch shows up only when linking.
 */
#include "game/runner/RunnerTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterGameControllerTypes();
void RegisterInGameUI0Types();
void RegisterloadTypes();
void RegisterPlayerControllerTypes();
void RegisterPurchaseItemsTypes();
void RegisterRunAnimatioAtLaodingTypes();
void RegisterRunnerAutoplayTypes();
void RegisterRunnerCameraFitTypes();
void RegisterRunnerEdgePinTypes();
void RegisterRunnerEnemyTypes();
void RegisterRunnerHealthBarTypes();
void RegisterRunnerMoverTypes();
void RegisterRunnerTextureScrollTypes();
void RegisterRunnerWeaponTypes();
void RegisterSoundControllerTypes();
void RegisterSpalshScreenTypes();
void RegisterTotalcoinsTypes();
void RegisterUIControllerTypes();

// A new component needs a declaration above and a call here. Without the call the program still
// builds, but the type is not registered through this list. The direct calls also make the linker
// keep those object files if the folder is built as a static library.
void RegisterAllRunnerTypes() {
  RegisterGameControllerTypes();
  RegisterInGameUI0Types();
  RegisterloadTypes();
  RegisterPlayerControllerTypes();
  RegisterPurchaseItemsTypes();
  RegisterRunAnimatioAtLaodingTypes();
  RegisterRunnerAutoplayTypes();
  RegisterRunnerCameraFitTypes();
  RegisterRunnerEdgePinTypes();
  RegisterRunnerEnemyTypes();
  RegisterRunnerHealthBarTypes();
  RegisterRunnerMoverTypes();
  RegisterRunnerTextureScrollTypes();
  RegisterRunnerWeaponTypes();
  RegisterSoundControllerTypes();
  RegisterSpalshScreenTypes();
  RegisterTotalcoinsTypes();
  RegisterUIControllerTypes();
}

}  // namespace game
