#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/data/Observable.h"
#include "engine/ui/ModalMessage.h"

namespace engine {
class Button;
class GameObject;
}

namespace engine::Modal {

// One open dialog, made from the packaged resource "ModalWindow". It publishes "title"
// and "message" for the views inside the resource, labels and shows its buttons by the
// message type and closes itself on the first press, then calls the matching callback.
// Windows are stacked under one overlay canvas, the newest last (drawn and hit first);
// the back key presses the topmost window's cancel button (its Ok when it has none).
class ModalWindow final : public ObservableComponent {
  TILTRUN_COMPONENT(ModalWindow)
 public:
  static constexpr const char* kResource = "ModalWindow";
  // The overlay canvas the windows are placed under, made on first use.
  static constexpr const char* kLayerName = "ModalWindows";
  static constexpr int kLayerSortingOrder = 1000;

  Handle<Button> m_ButtonOk;
  Handle<Button> m_ButtonCancel;
  std::string m_title;
  std::string m_message;
  std::optional<Message> currentMessage;

  // A new window showing the message (null when the resource is missing).
  static ModalWindow* Show(const Message& myMessage);
  // A new window from the resource, not yet showing anything (null when missing).
  static ModalWindow* Open();
  // Windows alive this frame (one closing this frame still counts until it is gone).
  static int openCount();
  // The newest window that is not closing, or null.
  static ModalWindow* topmost();

  const std::string& title() const { return m_title; }
  void setTitle(const std::string& value);  // publishes only a change
  const std::string& message() const { return m_message; }
  void setMessage(const std::string& value);  // publishes only a change
  bool closing() const { return m_closing; }

  void OnOk();
  void OnCancel();

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PrepareButtons();
  void Close();
  bool m_subscribed = false;
  bool m_closing = false;
  Handle<GameObject> m_focusBefore;  // given back when the window closes
  static std::vector<ModalWindow*>& Windows();
};

}  // namespace engine::Modal
