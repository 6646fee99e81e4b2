#include "game/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game {

float ParseNumber(const std::string& textIn) {
  std::string text = textIn;
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t") + 1);
  if (text.empty()) return 0.f;
  const char* b = text.data();
  if (*b == '+') ++b;
  float v = 0.f;
  auto res = std::from_chars(b, text.data() + text.size(), v, std::chars_format::general);
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(v)) return 0.f;
  return v;
}

bool ParseTruth(const std::string& text) {
  std::string t;
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "false") return false;
  return !t.empty();
}

}  // namespace game
