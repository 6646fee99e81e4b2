#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"
#include "engine/ui/ModalMessage.h"

namespace engine::Modal {

// A question that belongs to a button: wire the button's onClick to Show, and the
// answers to what the button used to do at once ("Erase progress?" -> Yes erases).
class ModalPrompt final : public Component {
  TILTRUN_COMPONENT(ModalPrompt)
 public:
  std::string title;
  std::string message;
  MessageType dialogType = MessageType::YesNo;
  SceneEvent onOk;
  SceneEvent onCancel;

  // Opens a dialog with the question; each answer raises its event if this prompt
  // still exists when the answer comes.
  void Show();

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine::Modal
