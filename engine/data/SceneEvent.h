#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class GameObject;

// One listener wired in a data file: a command of the target object (componentType
// empty or "GameObject") or of one of its components, with an optional constant.
struct SceneEventListener {
  Handle<GameObject> target;
  std::string componentType;
  std::string command;
  Value argument;  // null: none
  bool hasArgument = false;
};

// An event whose listeners are listed in the scene file:
//   "onReachEnd": [{"target": "Door", "command": "SetActive", "argument": false},
//                  {"target": {"$ref": "Door", "type": "Door"}, "command": "Open"}]
// Invoke calls the wired listeners in order, then those added by code. A fault in one
// listener is logged and the others still run.
class SceneEvent {
 public:
  std::vector<SceneEventListener> listeners;

  void Invoke();
  // `arg` goes to listeners without a constant of their own.
  void Invoke(const Value& arg);
  Event<>::Key AddListener(std::function<void()> fn) { return m_code.Add(std::move(fn)); }
  void RemoveListener(const Event<>::Key& key) { m_code.Remove(key); }
  void RemoveAllListeners() { m_code.Clear(); }
  int listenerCount() const { return static_cast<int>(listeners.size()) + m_code.Count(); }

  // The command a listener names, on its target type (null when there is none).
  static const CommandInfo* FindCommand(const std::string& componentType, const std::string& command);
  // Reads one listener; checks the command and argument now, the target when resolved.
  static void ReadListener(const Value& v, SceneEventListener& out, FieldContext* ctx);
  static Value WriteListener(const SceneEventListener& l);

 private:
  Event<> m_code;
};

template <>
struct FieldCodec<SceneEvent> {
  static std::string Expect() { return "a list of listeners [{\"target\", \"command\", \"argument\"}]"; }
  static void Read(const Value& v, SceneEvent& out, FieldContext* ctx) {
    FieldCodec<std::vector<SceneEventListener>>::Read(v, out.listeners, ctx);
  }
  static Value Write(const SceneEvent& e) { return FieldCodec<std::vector<SceneEventListener>>::Write(e.listeners); }
};

template <>
struct FieldCodec<SceneEventListener> {
  static std::string Expect() { return "a listener {\"target\", \"command\"}"; }
  static void Read(const Value& v, SceneEventListener& out, FieldContext* ctx) { SceneEvent::ReadListener(v, out, ctx); }
  static Value Write(const SceneEventListener& l) { return SceneEvent::WriteListener(l); }
};

}  // namespace engine
