/*
 * Turns stored text into numbers and flags without reporting errors, so damaged text gives a
 * usable value.
 */
#include "game/core/NumberText.h"

#include <cctype>
#include <cmath>

#include "engine/core/FloatText.h"

namespace game {

float ParseNumber(const std::string& textIn) {
  std::string text = textIn;
  text.erase(0, text.find_first_not_of(" \t"));
  // For text of blanks alone the search gives npos, and adding 1 wraps to 0.
  text.erase(text.find_last_not_of(" \t") + 1);
  if (text.empty()) return 0.f;
  const char* b = text.data();
  // One leading plus is skipped, so "+5" reads as 5.
  if (*b == '+') ++b;
  const std::optional<float> v = engine::FloatText::ParseFloat(std::string_view(b, text.data() + text.size() - b));
  return v && std::isfinite(*v) ? *v : 0.f;
}

bool ParseTruth(const std::string& text) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "false") return false;
  return !t.empty();
}

}  // namespace game
