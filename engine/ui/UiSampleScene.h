#pragma once
#include <string>

namespace engine {

class Runtime;

// A code-built screen showing every widget in the game's look ("UiSample"): a settings
// panel with sliders and a toggle, buttons, a radial timer, a HUD clock and an
// immediate-mode label. Used to check the look on phones and desktops.
class UiSampleScene {
 public:
  static constexpr const char* kName = "UiSample";
  static void Register(Runtime& runtime);
  static void Build();
};

}  // namespace engine
