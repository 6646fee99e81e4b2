#pragma once
#include <string>

#include "engine/data/TypeInfo.h"

namespace engine {

class Object;

// Reflection helpers shared by the bound views: read a member, write it, call a command,
// all by name, with errors that name the view and the field at fault.
struct UiBinding {
  // The member's current value through a property or field of that name.
  static bool Read(const Object& source, const std::string& member, Value& out);
  // Writes through a writable property, else calls a one-argument command of that name.
  static bool Write(Object& source, const std::string& name, const Value& value, std::string& error);
  static bool Invoke(Object& source, const std::string& command, const Value& argument, std::string& error);
  // Whether a value reads as true: booleans, non-zero numbers, non-empty text.
  static bool Truthy(const Value& v);
};

}  // namespace engine
