#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace examples {

// A code-built screen showing every widget in the game's look ("UiSample"): a settings
// panel with sliders and a toggle, buttons, a radial timer, a HUD clock and an
// immediate-mode label. Used to check the look on phones and desktops; not part of
// the game.
class UiSampleScene {
 public:
  static constexpr const char* kName = "UiSample";
  static void Register(engine::Runtime& runtime);
  static void Build();
};

}  // namespace examples
