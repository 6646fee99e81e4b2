/*
 * Maps player actions to keys through PlayerPrefs, with built-in defaults for whatever is not
 * stored there. Get resolves a binding from the store each time, and the other methods build on
 * it. Set and ResetAll write the store and then push the roll keys into the current InputState's
 * axes, which keep their own copy and would otherwise go on using the old keys.
 */
#include "engine/input/KeyBindings.h"

#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

constexpr int kCount = static_cast<int>(KeyAction::Count);
// Both tables are indexed by KeyAction, so they must follow its order and grow with it. The names
// are also part of the stored keys: renaming one orphans the bindings saved under it.
const char* const kNames[kCount] = {"rollForward", "rollBack", "rollLeft", "rollRight", "jump", "pause", "retry"};
const KeyCode kDefaults[kCount] = {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Space, KeyCode::Escape, KeyCode::R};

}  // namespace

KeyCode KeyBindings::Default(KeyAction action) { return kDefaults[static_cast<int>(action)]; }
const char* KeyBindings::Name(KeyAction action) { return kNames[static_cast<int>(action)]; }
std::string KeyBindings::PrefsKey(KeyAction action) { return std::string("key.") + Name(action); }

// Exact, case-sensitive match; `out` is left untouched when nothing fits.
bool KeyBindings::FromName(const std::string& name, KeyAction& out) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) {
      out = static_cast<KeyAction>(i);
      return true;
    }
  return false;
}

KeyCode KeyBindings::Get(KeyAction action) {
  const std::string stored = PlayerPrefs::GetString(PrefsKey(action));
  const KeyCode key = stored.empty() ? KeyCode::None : KeyCodeFromName(stored);
  // A damaged or foreign value keeps the game playable: the default key.
  return key == KeyCode::None ? Default(action) : key;
}

void KeyBindings::Set(KeyAction action, KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count) return;
  // Read before anything is written, since it is what the displaced action receives. From the
  // defaults, giving R to Jump stores Space for Retry and then R for Jump.
  const KeyCode old = Get(action);
  for (int i = 0; i < kCount; ++i) {
    const auto other = static_cast<KeyAction>(i);
    if (other != action && Get(other) == key) PlayerPrefs::SetString(PrefsKey(other), KeyCodeName(old));
  }
  PlayerPrefs::SetString(PrefsKey(action), KeyCodeName(key));
  ApplyToAxes();
}

void KeyBindings::ResetAll() {
  // Deleting the entries, rather than storing the defaults, lets Get fall back to kDefaults.
  for (int i = 0; i < kCount; ++i) PlayerPrefs::DeleteKey(PrefsKey(static_cast<KeyAction>(i)));
  ApplyToAxes();
}

std::string KeyBindings::Label(KeyCode key) {
  switch (key) {
    case KeyCode::Escape: return "Esc";
    case KeyCode::UpArrow: return "\u2191";
    case KeyCode::DownArrow: return "\u2193";
    case KeyCode::LeftArrow: return "\u2190";
    case KeyCode::RightArrow: return "\u2192";
    case KeyCode::Return: return "Enter";
    default: break;
  }
  std::string name = KeyCodeName(key);
  // Drops the prefix of the digit row's names, so "Alpha1" is shown as "1".
  if (name.rfind("Alpha", 0) == 0) return name.substr(5);
  return name;
}

void KeyBindings::ApplyToAxes() {
  InputState& input = InputState::Get();
  input.SetAxisAltKeys("Horizontal", Get(KeyAction::RollRight), Get(KeyAction::RollLeft));
  input.SetAxisAltKeys("Vertical", Get(KeyAction::RollForward), Get(KeyAction::RollBack));
}

bool KeyBindings::Down(KeyAction action) {
  const KeyCode key = Get(action);
  if (Input::GetKeyDown(key)) return true;
  // A pad's South jumps whatever key the keyboard jumps with (it reads as Space).
  return action == KeyAction::Jump && key != KeyCode::Space && Input::GetKeyDown(KeyCode::Space) &&
         InputState::Get().PadButtonHeld(GamepadButton::South);
}

}  // namespace engine
