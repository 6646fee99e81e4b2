#pragma once
#include <string>

namespace game {

// Reads the number text of stored records (written by engine::UiFormat::FormatGeneral);
// anything that is not a number reads as 0.
float ParseNumber(const std::string& text);
// "True"/"False" in any letter case; other non-empty text is true, empty is false.
bool ParseTruth(const std::string& text);

}  // namespace game
