#include "game/ui/KeyHint.h"

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/InputState.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/PadGlyphs.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

namespace game {

using namespace engine;

namespace {

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

// A key's name in the reader's language ("Space" reads "Espaço").
std::string KeyName(KeyAction action) { return Localization::Translate(KeyBindings::Label(KeyBindings::Get(action))); }

std::string EitherOr(const std::string& a, const std::string& b) {
  std::string out = Localization::Translate("{0} or {1}");
  ReplaceAll(out, "{0}", a);
  ReplaceAll(out, "{1}", b);
  return out;
}

// The letter keys in the familiar order (forward, left, back, right): "WASD" when all
// four are letters, else spelt out with slashes.
std::string RollKeys() {
  const KeyAction order[] = {KeyAction::RollForward, KeyAction::RollLeft, KeyAction::RollBack, KeyAction::RollRight};
  bool allSingle = true;
  std::string names[4];
  for (int i = 0; i < 4; ++i) {
    names[i] = KeyName(order[i]);
    allSingle = allSingle && names[i].size() == 1;
  }
  std::string out;
  for (int i = 0; i < 4; ++i) out += (i && !allSingle ? "/" : "") + names[i];
  return EitherOr(Localization::Translate("Arrows"), out);
}

// With a pad connected, its button joins the key: "Space or A", "Esc or B" (a pad's
// East button goes back, as Escape does).
std::string WithPad(const std::string& keys, GamepadButton button) {
  const InputState& input = InputState::Get();
  return input.gamepadCount() > 0 ? EitherOr(keys, PadGlyphs::Label(button, input.padStyle())) : keys;
}

std::string PauseKeys() {
  const KeyCode key = KeyBindings::Get(KeyAction::Pause);
  const std::string esc = KeyBindings::Label(KeyCode::Escape);
  return WithPad(key == KeyCode::Escape ? esc : EitherOr(esc, KeyName(KeyAction::Pause)), GamepadButton::East);
}

}  // namespace

std::string KeyHint::Compose() const {
  std::string out = Localization::Translate(pattern);
  ReplaceAll(out, "{roll}", RollKeys());
  ReplaceAll(out, "{jump}", WithPad(KeyName(KeyAction::Jump), GamepadButton::South));
  ReplaceAll(out, "{pause}", PauseKeys());
  ReplaceAll(out, "{retry}", KeyName(KeyAction::Retry));
  return out;
}

void KeyHint::Start() {
  if (!target) target = GetComponent<Text>();
  if (!target) Log::Error("KeyHint: field \"target\" is empty and the object has no Text", this);
  Refresh();
}

void KeyHint::Update() { Refresh(); }

void KeyHint::Refresh() {
  Text* text = target.get();
  if (!text) return;
  // Cheap to ask, costly to lay out again: the text changes only when something did.
  const InputState& input = InputState::Get();
  std::string key = Localization::current() + "|" + std::to_string(input.gamepadCount()) + "|" +
                    std::to_string(static_cast<int>(input.padStyle()));
  for (int i = 0; i < static_cast<int>(KeyAction::Count); ++i) key += "|" + std::to_string(static_cast<int>(KeyBindings::Get(static_cast<KeyAction>(i))));
  if (key == m_shownFor) return;
  m_shownFor = key;
  text->text = Compose();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterKeyHintTypes() {
  Register<KeyHint>("KeyHint", "Component").Field("pattern", &KeyHint::pattern).Field("target", &KeyHint::target);
}

}  // namespace game
