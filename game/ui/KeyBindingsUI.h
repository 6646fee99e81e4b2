#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// The settings' keys page: one key cap a bindable action, published under the action's
// name ("jump": "Space") for the caps' bound texts. A tap on a cap listens; the next key
// binds it (Escape gives up listening).
class KeyBindingsUI : public BaseBehaviour {
  TILTRUN_COMPONENT(KeyBindingsUI)
 public:
  engine::Handle<engine::GameObject> page;          // this page
  engine::Handle<engine::GameObject> settingsPage;  // the page it stands in for while open

  std::string Cap(engine::KeyAction action) const;  // the cap's text: the key, or "Press a key"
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
};

}  // namespace game
