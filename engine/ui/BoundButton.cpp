/*
 * Turns a click on a Button into a call of a named model command, listening from Awake to
 * OnDestroy. The source, command and argument are read at each click, so they may change after
 * Awake.
 */
#include "engine/ui/BoundButton.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {
}

void BoundButton::Awake() {
  if (!target) target = GetComponent<Button>();
  if (Button* b = target.get()) {
    b->onClick.Add(this, &BoundButton::Invoke);
    *m_listening = b;
  } else {
    Log::Error("BoundButton: field \"target\" is empty and the object has no Button", this);
  }
  // Reports an unknown command name in Awake rather than at the first click. It only logs, so the
  // listener stays added.
  if (source && !command.empty()) {
    const TypeInfo* t = TypeRegistry::OfObject(*source);
    if (t && !t->FindCommand(command))
      Log::Error("BoundButton: field \"command\": " + t->name + " has no command \"" + command + "\"", this);
  }
}

void BoundButton::OnDestroy() {
  // Uses the button recorded in Awake, because target may have been reassigned since.
  if (Button* b = m_listening->get()) b->onClick.Remove(this, &BoundButton::Invoke);
}

void BoundButton::Invoke() {
  if (!source) {
    Log::Error("BoundButton: field \"source\" is empty", this);
    return;
  }
  std::string error;
  if (!UiBinding::Invoke(*source, command, argument, error)) Log::Error("BoundButton: field \"command\": " + error, this);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundButtonTypes() {
  Register<BoundButton>("BoundButton", "Component")
                 .Field("source", &BoundButton::source)
                 .Field("command", &BoundButton::command)
                 .Field("argument", &BoundButton::argument)
                 .Field("target", &BoundButton::target)
                 .Command("Invoke", &BoundButton::Invoke);
}

}  // namespace engine
