#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// Shows `target` only on the listed platforms (and, with debugBuildOnly, only in
// development builds); decided once, when the component is created.
class PlatformContentSwitch : public engine::Component {
  TILTRUN_COMPONENT(PlatformContentSwitch)
 public:
  enum class Platforms { Editor = 1, PC = 2, Mobile = 4, Console = 8 };

  Platforms platforms{};  // none
  bool debugBuildOnly = false;
  engine::Handle<engine::GameObject> target;

  // Whether the platform the game runs on is one of `platforms`: in the editor when
  // Editor or PC is listed, on a console when Console is, else Mobile on a phone or PC
  // on anything else.
  static bool IsListed(Platforms platforms);
  // Whether a switch with these settings shows its target here.
  static bool Shows(Platforms platforms, bool debugBuildOnly);

 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
