/*
 * Runs the page where keys are rebound. Listen marks one action as waiting, and Update gives it
 * the next key pressed and publishes the caps again. The waiting action doubles as the page's
 * mode: KeyAction::Count means that none is waiting, and Update then watches for the back key
 * instead.
 */
#include "game/ui/KeyBindingsUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/PadGlyphs.h"
#include "engine/ui/BackKey.h"

namespace game {

using namespace engine;

std::string KeyBindingsUI::Cap(KeyAction action) const {
  return m_listening == action ? "Press a key" : KeyBindings::Label(KeyBindings::Get(action));
}

GamepadButton KeyBindingsUI::PadButton(KeyAction action) {
  switch (action) {
    case KeyAction::RollForward: return GamepadButton::DPadUp;
    case KeyAction::RollBack: return GamepadButton::DPadDown;
    case KeyAction::RollLeft: return GamepadButton::DPadLeft;
    case KeyAction::RollRight: return GamepadButton::DPadRight;
    case KeyAction::Jump: return GamepadButton::South;
    case KeyAction::Pause: return GamepadButton::East;
    default: return GamepadButton::Count;  // a retry on a pad waits for the game-over panel
  }
}

std::string KeyBindingsUI::PadCap(KeyAction action) const {
  const InputState& input = InputState::Get();
  const GamepadButton button = PadButton(action);
  if (input.gamepadCount() == 0 || button == GamepadButton::Count) return "";
  return PadGlyphs::Label(button, input.padStyle());
}

namespace {
// Publishing and registration both build the name here, so the two cannot drift apart.
std::string PadMember(KeyAction action) { return std::string(KeyBindings::Name(action)) + "Pad"; }
std::string PadsNow() {
  const InputState& input = InputState::Get();
  // One pad whose style has the value 2 gives "1|2", so swapping it for a pad of another style is
  // noticed even though the count stays the same.
  return std::to_string(input.gamepadCount()) + "|" + std::to_string(static_cast<int>(input.padStyle()));
}
}  // namespace

void KeyBindingsUI::PublishAll() {
  m_padShown = PadsNow();
  for (int i = 0; i < static_cast<int>(KeyAction::Count); ++i) {
    const auto action = static_cast<KeyAction>(i);
    Publish(KeyBindings::Name(action), Cap(action));
    Publish(PadMember(action), PadCap(action));
  }
}

void KeyBindingsUI::Open() {
  if (page) page->SetActive(true);
  if (settingsPage) settingsPage->SetActive(false);
  // Update checks the pads only while the page is active, so the caps are brought up to date on
  // opening.
  PublishAll();
}

void KeyBindingsUI::Close() {
  // Update does not check the page while listening, so without this the next key would still be
  // bound after closing.
  m_listening = KeyAction::Count;
  if (page) page->SetActive(false);
  if (settingsPage) settingsPage->SetActive(true);
}

void KeyBindingsUI::Listen(const std::string& actionName) {
  KeyAction action;
  // An unknown name leaves a listen already under way untouched.
  if (!KeyBindings::FromName(actionName, action)) {
    Log::Error("KeyBindingsUI.Listen: \"" + actionName + "\" is not an action with a key", this);
    return;
  }
  m_listening = action;
  // Publishing all the caps also clears "Press a key" from one that was waiting before.
  PublishAll();
}

void KeyBindingsUI::ResetKeys() {
  m_listening = KeyAction::Count;
  KeyBindings::ResetAll();
  PublishAll();
}

void KeyBindingsUI::Update() {
  // A pad plugged in or out while the page shows.
  if (page && page->activeSelf() && PadsNow() != m_padShown) PublishAll();
  if (!listening()) {
    // Leaving waits for the release of the back key, while a listen ends on a press.
    if (page && page->activeSelf() && BackKey::released()) {
      BackKey::Take();
      Close();
    }
    return;
  }
  if (!Input::anyKeyDown()) return;
  const KeyAction action = m_listening;
  // Cleared before PublishAll, so the cap shows its key and not the prompt. The first press ends
  // the listen even if the loop below matches no key.
  m_listening = KeyAction::Count;
  if (Input::GetKeyDown(KeyCode::Escape)) {
    BackKey::Take();  // giving up, not leaving the page
  } else {
    // Keys are tried in enum order, so of two pressed in the same frame the lower code is bound.
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
      if (Input::GetKeyDown(static_cast<KeyCode>(k))) {
        KeyBindings::Set(action, static_cast<KeyCode>(k));
        break;
      }
  }
  PublishAll();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterKeyBindingsUITypes() {
  auto type = Register<KeyBindingsUI>("KeyBindingsUI", "BaseBehaviour");
  type.Field("page", &KeyBindingsUI::page)
      .Field("settingsPage", &KeyBindingsUI::settingsPage)
      .Command("Open", &KeyBindingsUI::Open)
      .Command("Close", &KeyBindingsUI::Close)
      .Command("Listen", &KeyBindingsUI::Listen)
      .Command("ResetKeys", &KeyBindingsUI::ResetKeys);
  // One cap a bindable action, named as the action.
  for (int i = 0; i < static_cast<int>(KeyAction::Count); ++i) {
    const auto action = static_cast<KeyAction>(i);
    // The getter is a lambda because a plain member pointer could not carry the action; it is
    // captured by value since it changes with each turn of the loop.
    type.Property(KeyBindings::Name(action), std::function<Value(const KeyBindingsUI&)>(
                                                 [action](const KeyBindingsUI& ui) { return Value(ui.Cap(action)); }));
    type.Property(PadMember(action), std::function<Value(const KeyBindingsUI&)>(
                                         [action](const KeyBindingsUI& ui) { return Value(ui.PadCap(action)); }));
  }
}

}  // namespace game
