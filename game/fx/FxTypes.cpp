#include "game/fx/FxTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterGameAudioTypes();

void RegisterAllFxTypes() {
  RegisterGameAudioTypes();
}

}  // namespace game
