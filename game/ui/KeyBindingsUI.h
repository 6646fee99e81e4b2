#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyBindings.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// The settings' keys page: one key cap a bindable action, published under the action's
// name ("jump": "Space") for the caps' bound texts. A tap on a cap listens; the next key
// binds it (Escape gives up listening). With a pad connected, the button that does the
// same on it is published beside ("jumpPad": "A", "✕" on a PlayStation pad; "" without a
// pad or for an action no button does).
class KeyBindingsUI : public BaseBehaviour {
  TILTRUN_COMPONENT(KeyBindingsUI)
 public:
  engine::Handle<engine::GameObject> page;          // this page
  engine::Handle<engine::GameObject> settingsPage;  // the page it stands in for while open

  std::string Cap(engine::KeyAction action) const;  // the cap's text: the key, or "Press a key"
  std::string PadCap(engine::KeyAction action) const;
  // The pad button that does the action (the D-pad rolls, South jumps, East goes back and
  // so pauses); Count for none.
  static engine::GamepadButton PadButton(engine::KeyAction action);
  bool listening() const { return m_listening != engine::KeyAction::Count; }

  void Open();
  void Close();
  void Listen(const std::string& actionName);
  void ResetKeys();

 protected:
  void Update() override;

 private:
  void PublishAll();
  engine::KeyAction m_listening = engine::KeyAction::Count;
  std::string m_padShown;  // the pads the caps were published for
};

}  // namespace game
