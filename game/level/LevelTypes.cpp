/*
 * Calls one registration function for each level component listed, so that a single call makes
 * them known to reflection.
 */
#include "game/level/LevelTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterAntigravidadeTypes();
// The names keep the exact case of the class, as in RegisterbulletTypes; a misspelt one compiles
// here but fails at link time.
void RegisterAxisRotatorTypes();
void RegisterChangeParentTypes();
void RegisterContadorTypes();
void RegisterDestroyThisObjectTypes();
void RegisterDetectaJogadorTypes();
void RegisterDetectorTypes();
void RegisterEixoxTypes();
void RegisterEnemyTypes();
void RegisterLevelHintTypes();
void RegisterGroundMarkTypes();
void RegisterGirarBaseTypes();
void RegisterMoveBulletTypes();
void RegisterbulletTypes();
void RegisterperdepontoTypes();
void RegistersobedesceTypes();
void RegisterstopTypes();
void RegistersuaveTypes();
void RegistertiroTypes();
void RegistervibradorTypes();

// A new component needs both a declaration above and a call here. With the declaration alone the
// program still builds, but this function leaves the type unregistered.
void RegisterAllLevelTypes() {
  RegisterAntigravidadeTypes();
  RegisterAxisRotatorTypes();
  RegisterChangeParentTypes();
  RegisterContadorTypes();
  RegisterDestroyThisObjectTypes();
  RegisterDetectaJogadorTypes();
  RegisterDetectorTypes();
  RegisterEixoxTypes();
  RegisterEnemyTypes();
  RegisterLevelHintTypes();
  RegisterGroundMarkTypes();
  RegisterGirarBaseTypes();
  RegisterMoveBulletTypes();
  RegisterbulletTypes();
  RegisterperdepontoTypes();
  RegistersobedesceTypes();
  RegisterstopTypes();
  RegistersuaveTypes();
  RegistertiroTypes();
  RegistervibradorTypes();
}

}  // namespace game
