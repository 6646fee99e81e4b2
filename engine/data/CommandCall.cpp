/*
 * Turns a --call text into a CommandCall and later invokes it on a live object. Parse only checks
 * the form; whether the object and command exist is decided in Run, which resolves them afresh on
 * each call. Both report failure by returning false with a message in error.
 */
#include "engine/data/CommandCall.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

bool CommandCall::Parse(const std::string& text, CommandCall& out, std::string& error) {
  out = CommandCall{};
  out.text = text;
  const size_t a = text.find(':');
  // A missing colon carries npos forward, so testing b alone covers both required separators.
  // "300:GameManager:Retry" gives a = 3, b = 15 and c = npos; colons after the third stay in the
  // argument.
  const size_t b = a == std::string::npos ? a : text.find(':', a + 1);
  const size_t c = b == std::string::npos ? b : text.find(':', b + 1);
  auto bad = [&](const std::string& why) {
    error = "--call " + text + ": " + why + " (expected FRAME:OBJECT_PATH:COMMAND[:ARG])";
    return false;
  };
  if (b == std::string::npos) return bad("too few parts");
  const std::string frame = text.substr(0, a);
  // Digits only and at most 12 of them, so stoll below can neither fail to parse nor overflow.
  if (frame.empty() || frame.size() > 12 || frame.find_first_not_of("0123456789") != std::string::npos) return bad("FRAME must be a frame number");
  out.frame = std::stoll(frame);
  if (out.frame < 1) return bad("frames count from 1");
  out.objectPath = text.substr(a + 1, b - a - 1);
  out.command = text.substr(b + 1, c == std::string::npos ? std::string::npos : c - b - 1);
  if (out.objectPath.empty()) return bad("OBJECT_PATH is empty");
  if (out.command.empty()) return bad("COMMAND is empty");
  if (c != std::string::npos) {
    const std::string arg = text.substr(c + 1);
    out.hasArgument = true;
    // Exceptions are off, so bad JSON comes back as a discarded value and the raw text is kept: 5
    // becomes a number, fast a string.
    out.argument = Value::parse(arg, nullptr, false);
    if (out.argument.is_discarded()) out.argument = arg;
  }
  return true;
}

bool CommandCall::Run(std::string& error) const {
  GameObject* go = Runtime::Get().FindByPath(objectPath);
  if (!go) {
    error = "no object \"" + objectPath + "\" in the loaded scenes";
    return false;
  }
  std::string type, name = command;
  if (const size_t dot = command.find('.'); dot != std::string::npos) {
    type = command.substr(0, dot);
    name = command.substr(dot + 1);
  }
  Object* self = nullptr;
  const CommandInfo* cmd = nullptr;
  std::string known;
  for (auto& comp : go->components()) {
    if (comp->destroyedFlag()) continue;
    const TypeInfo* t = TypeRegistry::OfObject(*comp);
    if (!t) continue;
    // Collected before the type filter, so the error message can also list commands on components
    // the prefix ruled out.
    for (const CommandInfo* ci : t->AllCommands()) known += (known.empty() ? "" : ", ") + t->name + "." + ci->name;
    // The first matching component keeps the call; later ones only add to the list.
    if (cmd || (!type.empty() && !t->IsA(type))) continue;
    if (const CommandInfo* found = t->FindCommand(name)) {
      cmd = found;
      self = comp.get();
    }
  }
  // The object itself is tried only when no component matched and the prefix is absent or names
  // GameObject.
  if (!cmd && (type.empty() || type == "GameObject"))
    if (const TypeInfo* t = TypeRegistry::Find("GameObject"))
      if ((cmd = t->FindCommand(name))) self = go;
  if (!cmd) {
    error = "object \"" + objectPath + "\" has no command \"" + command + "\"" + (known.empty() ? "" : " (it has " + known + ")");
    return false;
  }
  // Only a surplus argument is refused; a missing one is passed on as null.
  if (hasArgument && !cmd->takesArgument) {
    error = "command \"" + command + "\" takes no argument";
    return false;
  }
  try {
    cmd->invoke(*self, hasArgument ? argument : Value());
  } catch (const std::exception& e) {
    error = "command \"" + command + "\" failed: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
