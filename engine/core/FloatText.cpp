#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string FloatText::Shortest(float f) {
  char buf[48];
  for (int precision = 1; precision <= 9; ++precision) {  // 9 digits always read back
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

std::string FloatText::General(float f, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
  return buf;
}

namespace {
// strtod accepts more than from_chars: leading spaces, '+', hexadecimal, "infinity".
bool FromCharsSyntax(std::string_view t) {
  if (t.empty()) return false;
  size_t i = t[0] == '-' ? 1 : 0;
  if (i >= t.size()) return false;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
  if (c == 'i' || c == 'n') return true;  // inf, nan: strtod checks the rest
  if (!std::isdigit(static_cast<unsigned char>(t[i])) && t[i] != '.') return false;
  if (t.size() > i + 1 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) return false;
  return true;
}

template <typename T, typename Parse>
std::optional<T> ParseWhole(std::string_view text, Parse parse) {
  if (!FromCharsSyntax(text)) return std::nullopt;
  const std::string s(text);
  char* end = nullptr;
  errno = 0;
  const T v = parse(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
  return v;
}
}  // namespace

std::optional<float> FloatText::ParseFloat(std::string_view text) { return ParseWhole<float>(text, std::strtof); }
std::optional<double> FloatText::ParseDouble(std::string_view text) { return ParseWhole<double>(text, std::strtod); }

}  // namespace engine
