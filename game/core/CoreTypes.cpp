/*
 * Puts the registration of the folder's reflected types behind one call, which runs the per-class
 * functions one after another. They are declared here by hand, so a new class needs both a
 * declaration and a call; without the call everything still builds, but its types stay
 * unregistered.
 */
#include "game/core/CoreTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterAssetSingletonTypes();
void RegisterAutopilotRoutePointTypes();
void RegisterAutopilotRouteTypes();
void RegisterBaseBehaviourTypes();
void RegisterBaseScriptableObjectTypes();
void RegisterBonusTimeTypes();
void RegisterCheckpointTypes();
void RegisterCountdownTypes();
void RegisterDatabaseTypes();
void RegisterDoorTypes();
void RegisterGameManagerTypes();
void RegisterNewLevelConfigTypes();
void RegisterPlayerBallTypes();
void RegisterPromiserTypes();
void RegisterSceneMasterTypes();
void RegisterSceneSingletonTypes();
void RegisterSceneTransitionTypes();
void RegisterSingletonTypes();
void RegisterSubCheckpointTypes();
void RegisterTrigger3DTypes();

void RegisterAllCoreTypes() {
  RegisterAssetSingletonTypes();
  RegisterAutopilotRoutePointTypes();
  RegisterAutopilotRouteTypes();
  // Comes ahead of Countdown, Door and GameManager, which name "BaseBehaviour" as their base when
  // they register.
  RegisterBaseBehaviourTypes();
  RegisterBaseScriptableObjectTypes();
  RegisterBonusTimeTypes();
  RegisterCheckpointTypes();
  RegisterCountdownTypes();
  RegisterDatabaseTypes();
  RegisterDoorTypes();
  RegisterGameManagerTypes();
  RegisterNewLevelConfigTypes();
  RegisterPlayerBallTypes();
  RegisterPromiserTypes();
  RegisterSceneMasterTypes();
  RegisterSceneSingletonTypes();
  RegisterSceneTransitionTypes();
  RegisterSingletonTypes();
  RegisterSubCheckpointTypes();
  RegisterTrigger3DTypes();
}

}  // namespace game
