#pragma once
#include <string>

namespace game {

// Number text of stored records: the general form with at most seven significant
// digits and a dot, whatever the locale ("42.5", "-17", "1E-05").
std::string FormatGeneral(float value);
// Reads such a text; anything that is not a number reads as 0.
float ParseNumber(const std::string& text);
// "True"/"False" in any letter case; other non-empty text is true, empty is false.
bool ParseTruth(const std::string& text);

}  // namespace game
