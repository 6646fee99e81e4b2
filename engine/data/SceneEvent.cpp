/*
 * Turns listener entries of a data file into SceneEventListener records, writes them back, and
 * runs them when the event is raised. ReadListener checks keys, type, command and constant at
 * once, then hands the target to a FieldContext that fills the handle through a callback, perhaps
 * later. Only the object handle and two names are stored, so Invoke looks up the component and the
 * command afresh each time.
 */
#include "engine/data/SceneEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Both spellings mean the object itself; ReadListener stores the empty one.
bool OnObject(const std::string& type) { return type.empty() || type == "GameObject"; }
}  // namespace

const CommandInfo* SceneEvent::FindCommand(const std::string& componentType, const std::string& command) {
  const TypeInfo* t = TypeRegistry::Find(OnObject(componentType) ? std::string("GameObject") : componentType);
  return t ? t->FindCommand(command) : nullptr;
}

void SceneEvent::ReadListener(const Value& v, SceneEventListener& out, FieldContext* ctx) {
  if (!v.is_object()) throw FieldError("expected a listener {\"target\", \"command\"}, got " + DescribeJson(v));
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "target" && it.key() != "type" && it.key() != "command" && it.key() != "argument")
      throw FieldError("unknown key \"" + it.key() + "\" in a listener");
  if (!v.contains("target")) throw FieldError("a listener needs a \"target\" object");
  if (!v.contains("command") || !v["command"].is_string()) throw FieldError("a listener needs a \"command\" name");
  Value ref = v["target"];
  // The short form "Door" becomes {"$ref": "Door"}, so the rest handles one shape.
  if (ref.is_string()) ref = Value{{"$ref", ref.get<std::string>()}};
  if (!ref.is_object() || !(ref.contains("$ref") || ref.contains("$template")))
    throw FieldError("expected a target path or {\"$ref\": \"Path\", \"type\": \"Type\"}, got " + DescribeJson(v["target"]));
  if (v.contains("type")) {
    if (!v["type"].is_string()) throw FieldError("expected a type name, got " + DescribeJson(v["type"]));
    // A "type" beside the target replaces one written inside it.
    ref["type"] = v["type"];
  }
  out.componentType = ref.contains("type") && ref["type"].is_string() ? ref["type"].get<std::string>() : "";
  if (out.componentType == "GameObject") out.componentType.clear();
  out.command = v["command"].get<std::string>();
  // The type is checked before the command, so a misspelt type is not reported as an unknown
  // command.
  if (!OnObject(out.componentType) && !TypeRegistry::Find(out.componentType))
    throw FieldError("unknown type \"" + out.componentType + "\"");
  const CommandInfo* cmd = FindCommand(out.componentType, out.command);
  if (!cmd)
    throw FieldError("unknown command \"" + out.command + "\" on " + (OnObject(out.componentType) ? "GameObject" : out.componentType));
  out.hasArgument = v.contains("argument");
  out.argument = out.hasArgument ? v["argument"] : Value();
  if (out.hasArgument && !cmd->takesArgument) throw FieldError("command \"" + out.command + "\" takes no argument");
  // Runs only for a constant; without one, the value is not known until the event is raised.
  if (out.hasArgument && cmd->checkArgument) {
    try {
      cmd->checkArgument(out.argument);
    } catch (const FieldError& e) {
      throw FieldError(std::string("argument of \"") + out.command + "\": " + e.what());
    }
  }
  // The target is the object; the component is looked up when the event is raised.
  Value objectRef = ref;
  // The type is put back from the normalised name: "GameObject" disappears, and a component type
  // stays so that the resolver can confirm the object has one.
  const std::string type = out.componentType;
  objectRef.erase("type");
  if (!type.empty()) objectRef["type"] = type;  // checked to exist when resolved
  // The callback writes through this pointer, and TreeLoader may call it as late as Finish. The
  // listener must therefore stay at the same address until the references are resolved.
  Handle<GameObject>* slot = &out.target;
  RefRequest r = MakeRefRequest<GameObject>([slot](GameObject* g) { *slot = g; });
  if (!ctx) ctx = FieldContext::Immediate();
  if (!ctx) throw FieldError("references cannot be resolved here");
  ctx->Resolve(objectRef, r);
}

// The inverse of ReadListener: a reference holding nothing but "$ref" is shortened to its plain
// path, and anything richer is kept whole.
Value SceneEvent::WriteListener(const SceneEventListener& l) {
  Value v;
  Value target = DescribeReference(l.target.get());
  if (target.is_object() && target.contains("$ref") && target.size() == 1)
    v["target"] = target["$ref"];
  else
    v["target"] = target;
  if (!l.componentType.empty()) v["type"] = l.componentType;
  v["command"] = l.command;
  if (l.hasArgument) v["argument"] = l.argument;
  return v;
}

void SceneEvent::Invoke() { Invoke(Value()); }

void SceneEvent::Invoke(const Value& arg) {
  // Copy: a listener may rewire the event.
  const auto wired = listeners;
  for (const SceneEventListener& l : wired) {
    GameObject* go = l.target.get();
    if (!go) {
      Log::Warning("A listener of a scene event points at a destroyed object (" + l.command + ")");
      continue;
    }
    Object* self = go;
    if (!OnObject(l.componentType)) {
      // Looked up at each raise, so a component removed since loading is logged and skipped.
      self = TypeRegistry::FindComponent(*go, l.componentType);
      if (!self) {
        Log::Error("Scene event: no component " + l.componentType + " for command " + l.command, go);
        continue;
      }
    }
    const CommandInfo* cmd = FindCommand(l.componentType, l.command);
    if (!cmd) {
      Log::Error("Scene event: unknown command " + l.command, go);
      continue;
    }
    try {
      // The listener's own constant wins: with a constant false, Invoke(true) still passes false.
      // Invoke() without an argument passes a null value to listeners that have no constant.
      cmd->invoke(*self, l.hasArgument ? l.argument : arg);
    } catch (const std::exception& e) {
      Log::Error("Scene event command " + l.command + " failed: " + e.what(), self);
    }
  }
  m_code.Invoke();
}

}  // namespace engine
