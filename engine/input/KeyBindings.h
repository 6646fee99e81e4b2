#pragma once
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

// The actions a player may give other keys, in the order the settings list them.
enum class KeyAction { RollForward, RollBack, RollLeft, RollRight, Jump, Pause, Retry, Count };

// The player's keys, stored by name under "key.ACTION" ("key.jump": "Space"). The roll
// keys take the letter slot of the "Horizontal" and "Vertical" axes (the arrows always
// roll too); pause adds to the back key (Escape always pauses). Read from the store on
// every access, so a change in the settings reaches the level at once and survives a
// restart.
class KeyBindings {
 public:
  static KeyCode Get(KeyAction action);
  // Binds `key`; an action that had it takes this action's old key, so no key does two.
  static void Set(KeyAction action, KeyCode key);
  static void ResetAll();
  static KeyCode Default(KeyAction action);
  // "rollForward", "jump"...: the settings' member names and the stored keys' suffixes.
  static const char* Name(KeyAction action);
  static bool FromName(const std::string& name, KeyAction& out);
  static std::string PrefsKey(KeyAction action);
  // What a key cap shows: "W", "Space", "Esc", "↑".
  static std::string Label(KeyCode key);
  // Puts the roll keys on this run's axes (a level's keyboard scheme does it on start).
  static void ApplyToAxes();
  // Whether the action's key went down this frame.
  static bool Down(KeyAction action);
};

}  // namespace engine
