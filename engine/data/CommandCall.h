#pragma once
#include <string>

#include "engine/data/TypeInfo.h"

namespace engine {

// A command called by name on an object of the loaded scenes ("--call 300:GameManager:Retry").
// The command is looked up on the object's components in order, then on the object
// itself; "Type.Command" picks the component type.
struct CommandCall {
  std::string text;
  long long frame = 0;
  std::string objectPath;
  std::string command;
  Value argument;  // null: none
  bool hasArgument = false;
  bool done = false;

  // "FRAME:OBJECT_PATH:COMMAND[:ARG]"; ARG is JSON when it parses as JSON, else text.
  static bool Parse(const std::string& text, CommandCall& out, std::string& error);
  // Calls it now; false with `error` naming the unknown object or command.
  bool Run(std::string& error) const;
};

}  // namespace engine
