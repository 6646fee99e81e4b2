#pragma once
#include <functional>
#include <string>

namespace engine::Modal {

// Which buttons a dialog offers.
enum class MessageType { YesNo = 0, Ok = 1, OkCancel = 2, Cancel = 3 };

// What a dialog shows and what its two buttons do. The caller fills it and shows it;
// the window keeps its own copy while it is open.
//   Modal::Message("Erase progress?", "...", Modal::MessageType::YesNo)
//       .SetOnOk([] { ... }).SetOnCancel([] { ... }).Show();
class Message {
 public:
  std::string title;
  std::string message;
  MessageType dialogType = MessageType::Ok;
  std::function<void()> onOk;
  std::function<void()> onCancel;

  Message() = default;
  Message(std::string title, std::string message, MessageType dialogType);

  Message& SetOnOk(std::function<void()> callback);
  Message& SetOnCancel(std::function<void()> callback);
  // Opens a new window with this message on top of everything else.
  Message& Show();
};

}  // namespace engine::Modal
