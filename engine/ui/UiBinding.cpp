/*
 * Reaches an object's members by name through its registered TypeInfo. Exceptions derived from
 * std::exception thrown by accessors become a false result, so a bad binding does not unwind into
 * the caller; Write and Invoke also fill in an error text, which they leave untouched on success.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/Object.h"

namespace engine {

bool UiBinding::Read(const Object& source, const std::string& member, Value& out) {
  const TypeInfo* type = TypeRegistry::OfObject(source);
  if (!type) return false;
  try {
    // A property wins over a field of the same name, so a getter is preferred to the raw backing
    // value. A property without a getter falls through to the field.
    if (const PropertyInfo* p = type->FindProperty(member); p && p->get) {
      out = p->get(source);
      return true;
    }
    if (const FieldInfo* f = type->FindField(member); f && f->write) {
      out = f->write(source);
      return true;
    }
  } catch (const std::exception&) {
    return false;
  }
  return false;
}

bool UiBinding::Write(Object& source, const std::string& name, const Value& value, std::string& error) {
  const TypeInfo* type = TypeRegistry::OfObject(source);
  if (!type) {
    error = "type " + source.TypeName() + " is not registered";
    return false;
  }
  try {
    // Plain fields are not tried here: a member registered only as a field can be read but not
    // written.
    if (const PropertyInfo* p = type->FindProperty(name); p && p->set) {
      p->set(source, value);
      return true;
    }
    if (const CommandInfo* c = type->FindCommand(name); c && c->takesArgument) {
      c->invoke(source, value);
      return true;
    }
  } catch (const std::exception& e) {
    error = std::string(e.what());
    return false;
  }
  error = type->name + " has no writable property or one-argument command \"" + name + "\"";
  return false;
}

bool UiBinding::Invoke(Object& source, const std::string& command, const Value& argument, std::string& error) {
  const TypeInfo* type = TypeRegistry::OfObject(source);
  const CommandInfo* c = type ? type->FindCommand(command) : nullptr;
  if (!c) {
    error = (type ? type->name : source.TypeName()) + " has no command \"" + command + "\"";
    return false;
  }
  try {
    // The argument is passed whether or not the command takes one.
    c->invoke(source, argument);
  } catch (const std::exception& e) {
    error = "command \"" + command + "\" failed: " + e.what();
    return false;
  }
  return true;
}

bool UiBinding::Truthy(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  if (v.is_string()) return !v.get<std::string>().empty();
  // Arrays and objects count as true even when empty; null is false.
  return !v.is_null();
}

}  // namespace engine
