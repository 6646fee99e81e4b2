#pragma once
#include <string>

namespace game {

// Reads a level's stored record, {"timeLeft": "-17.5", "finalized": "True"}: a member
// that is missing, or neither text, number nor truth value, reads as "" (0 and false).
// False when the text is not a JSON object (the values are left alone). Never throws.
bool ReadLevelRecord(const std::string& text, float& timeLeft, bool& finalized);

}  // namespace game
