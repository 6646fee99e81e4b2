#include "game/core/LevelRecord.h"

#include <nlohmann/json.hpp>

#include "game/core/NumberText.h"

namespace game {

bool ReadLevelRecord(const std::string& text, float& timeLeft, bool& finalized) {
  const auto record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) return false;  // never written by the game
  // The game writes strings; a number or truth value reads as its text. Anything else
  // (an object, a list) reads as absent: dumping it could recurse as deep as the
  // stored text nests.
  auto member = [&](const char* m) -> std::string {
    auto f = record.find(m);
    if (f == record.end()) return "";
    if (f->is_string()) return f->get<std::string>();
    if (f->is_number() || f->is_boolean()) return f->dump();
    return "";
  };
  timeLeft = ParseNumber(member("timeLeft"));
  finalized = ParseTruth(member("finalized"));
  return true;
}

}  // namespace game
