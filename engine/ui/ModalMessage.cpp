/*
 * Gathers a dialog's texts and callbacks through chained calls, then hands them to the window to
 * open.
 */
#include "engine/ui/ModalMessage.h"

#include "engine/data/TypeInfo.h"
#include "engine/ui/ModalWindow.h"

namespace engine::Modal {

Message::Message(std::string title, std::string message, MessageType dialogType)
    : title(std::move(title)), message(std::move(message)), dialogType(dialogType) {}

// A second call replaces the earlier callback; it does not add to it.
Message& Message::SetOnOk(std::function<void()> callback) {
  onOk = std::move(callback);
  return *this;
}

Message& Message::SetOnCancel(std::function<void()> callback) {
  onCancel = std::move(callback);
  return *this;
}

// The window copies the message here, so callbacks set after Show miss the open dialog.
Message& Message::Show() {
  ModalWindow::Show(*this);
  return *this;
}

}  // namespace engine::Modal

namespace engine {

// Reflection of this file's types; the folder's list calls it.
void RegisterModalMessageTypes() {
  RegisterEnum<Modal::MessageType>("MessageType", {{"YesNo", 0}, {"Ok", 1}, {"OkCancel", 2}, {"Cancel", 3}});
}

}  // namespace engine
