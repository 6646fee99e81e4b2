/*
 * Gathers the UI folder's type registrations behind one call, RegisterAllUiTypes.
 */
#include "game/ui/UiTypes.h"

namespace game {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterBoundChoiceTypes();
void RegisterConfigUITypes();
void RegisterFirstStartTypes();
void RegisterKeyBindingsUITypes();
void RegisterKeyHintTypes();
void RegisterTiltSettingsTypes();
void RegisterHudClockTypes();
void RegisterInGameUITypes();
void RegisterLevelMapTypes();
void RegisterMainMenuTypes();
void RegisterSaveNoticeTypes();
void RegisterRunSummaryTypes();
void RegisterScenarioNodeTypes();
void RegisterEscapeActionTypes();
void RegisternaodestroiTypes();
void RegisterSlidersTypes();
void RegisterTweenForTitleTypes();
void RegistertweenPunchTypes();
void RegisteruiTypes();

// A new UI type needs both a declaration above and a call here. The declarations are written by
// hand rather than included, so each must match its definition's name and namespace; a mismatch
// shows up only when linking. A function that is declared but not called compiles without
// complaint, and its type is then not registered by this list.
void RegisterAllUiTypes() {
  RegisterBoundChoiceTypes();
  RegisterConfigUITypes();
  RegisterFirstStartTypes();
  RegisterKeyBindingsUITypes();
  RegisterKeyHintTypes();
  RegisterTiltSettingsTypes();
  RegisterHudClockTypes();
  RegisterInGameUITypes();
  RegisterLevelMapTypes();
  RegisterMainMenuTypes();
  RegisterSaveNoticeTypes();
  RegisterRunSummaryTypes();
  RegisterScenarioNodeTypes();
  RegisterEscapeActionTypes();
  RegisternaodestroiTypes();
  RegisterSlidersTypes();
  RegisterTweenForTitleTypes();
  RegistertweenPunchTypes();
  RegisteruiTypes();
}

}  // namespace game
