#include "game/fx/FxTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterGameAudioTypes();
void RegisterPlanarRealtimeReflectioTypes();

void RegisterAllFxTypes() {
  RegisterGameAudioTypes();
  RegisterPlanarRealtimeReflectioTypes();
}

}  // namespace game
