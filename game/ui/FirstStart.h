#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// The menu's first-start screen. On a phone it asks how to steer, Stick or Tilt (Tilt
// offered only once the motion sensor has answered), and stores the answer as the
// settings do; elsewhere it shows the keys on a card that the first key or click puts
// away. Either way it comes once: the preference "firstStartDone" remembers it.
class FirstStart : public BaseBehaviour {
  TILTRUN_COMPONENT(FirstStart)
 public:
  static constexpr const char* kPrefsKey = "firstStartDone";
  engine::Handle<engine::GameObject> phonePanel;    // the question, over everything
  engine::Handle<engine::GameObject> desktopPanel;  // the keys card, which blocks nothing
  engine::Handle<engine::Selectable> stickChoice;   // where keys and pads start on the phone
  engine::Handle<engine::Selectable> tiltChoice;

  bool isShowing() const;
  // The phone's answer: a ControllerType name ("Analogic", "Tilt").
  void Choose(const std::string& controllerName);
  void Dismiss();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool m_cardShownAFrame = false;
};

}  // namespace game
