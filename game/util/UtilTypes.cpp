#include "game/util/UtilTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterFpsDisplayTypes();
void RegisterLinkAddressesTypes();
void RegisterLinksTypes();
void RegisterPlatformContentSwitchTypes();
void RegisterQuitGameTypes();
void RegistertakeScreenShotTypes();

void RegisterAllUtilTypes() {
  RegisterFpsDisplayTypes();
  RegisterLinkAddressesTypes();
  RegisterLinksTypes();
  RegisterPlatformContentSwitchTypes();
  RegisterQuitGameTypes();
  RegistertakeScreenShotTypes();
}

}  // namespace game
