/*
 * Registers the UI types by calling one function per class file, each declared here by hand
 * instead of through a header. A declaration that no longer matches its definition's name,
 * parameters or namespace shows up only when linking.
 */
#include "engine/ui/UiTypes.h"

namespace engine {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterBoundActiveTypes();
void RegisterBoundButtonTypes();
void RegisterBoundFillTypes();
void RegisterBoundSliderTypes();
void RegisterBoundTextTypes();
void RegisterBoundViewTypes();
void RegisterButtonTypes();
void RegisterCanvasGroupTypes();
void RegisterCanvasScalerTypes();
void RegisterCanvasTypes();
void RegisterEventSystemTypes();
void RegisterGraphicTypes();
void RegisterImageTypes();
void RegisterModalMessageTypes();
void RegisterModalPromptTypes();
void RegisterModalWindowTypes();
void RegisterPhoneRowsTypes();
void RegisterRectTransformTypes();
void RegisterSelectableTypes();
void RegisterSliderTypes();
void RegisterTextTypes();
void RegisterToggleTypes();

// A new UI type needs both a declaration above and a call here: with the call left out everything
// still compiles, but this function does not register the type. The explicit calls also make the
// linker keep those files when they come from a static library.
void RegisterAllUiTypes() {
  RegisterBoundActiveTypes();
  RegisterBoundButtonTypes();
  RegisterBoundFillTypes();
  RegisterBoundSliderTypes();
  RegisterBoundTextTypes();
  RegisterBoundViewTypes();
  RegisterButtonTypes();
  RegisterCanvasGroupTypes();
  RegisterCanvasScalerTypes();
  RegisterCanvasTypes();
  RegisterEventSystemTypes();
  RegisterGraphicTypes();
  RegisterImageTypes();
  RegisterModalMessageTypes();
  RegisterModalPromptTypes();
  RegisterModalWindowTypes();
  RegisterPhoneRowsTypes();
  RegisterRectTransformTypes();
  RegisterSelectableTypes();
  RegisterSliderTypes();
  RegisterTextTypes();
  RegisterToggleTypes();
}

}  // namespace engine
