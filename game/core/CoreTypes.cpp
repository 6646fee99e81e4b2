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
void RegisterPromiserTypes();
void RegisterSceneMasterTypes();
void RegisterSceneSingletonTypes();
void RegisterSingletonTypes();
void RegisterSubCheckpointTypes();

void RegisterAllCoreTypes() {
  RegisterAssetSingletonTypes();
  RegisterAutopilotRoutePointTypes();
  RegisterAutopilotRouteTypes();
  RegisterBaseBehaviourTypes();
  RegisterBaseScriptableObjectTypes();
  RegisterBonusTimeTypes();
  RegisterCheckpointTypes();
  RegisterCountdownTypes();
  RegisterDatabaseTypes();
  RegisterDoorTypes();
  RegisterGameManagerTypes();
  RegisterNewLevelConfigTypes();
  RegisterPromiserTypes();
  RegisterSceneMasterTypes();
  RegisterSceneSingletonTypes();
  RegisterSingletonTypes();
  RegisterSubCheckpointTypes();
}

}  // namespace game
