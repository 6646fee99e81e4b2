/*
 * Turns an object on or off by comparing a bound value with a fixed choice; Matches decides and
 * Apply acts on the answer.
 */
#include "game/ui/BoundChoice.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"

namespace game {

namespace {

// tolower is undefined for negative values, hence the unsigned char parameter.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

// Values of different kinds fall through to plain equality: the text "1" does not match the number
// 1.
bool BoundChoice::Matches(const engine::Value& value, const engine::Value& choice) {
  if (value.is_string() && choice.is_string()) return Lower(value.get<std::string>()) == Lower(choice.get<std::string>());
  if (value.is_number() && choice.is_number()) return value.get<double>() == choice.get<double>();
  return value == choice;
}

void BoundChoice::Apply(const engine::Value& value) {
  engine::GameObject* go = target ? target.get() : gameObject();
  go->SetActive(Matches(value, choice));
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundChoiceTypes() {
  engine::Register<BoundChoice>("BoundChoice", "BoundView").Field("choice", &BoundChoice::choice).Field("target", &BoundChoice::target);
}

}  // namespace game
