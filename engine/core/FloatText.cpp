#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// How a reader of the text takes it: as a double, then rounded to float.
bool ReadsBackAs(const char* text, const char* end, float f) {
#if defined(__cpp_lib_to_chars)
  double d = 0;
  std::from_chars(text, end, d);
  return static_cast<float>(d) == f;
#else
  (void)end;
  return static_cast<float>(std::strtod(text, nullptr)) == f;
#endif
}

}  // namespace

char* FloatText::WriteJson(char* out, float f) {
  char buf[kMaxChars + 1];
#if defined(__cpp_lib_to_chars)
  // Shortest round trip, no locale, no printf.
  char* end = std::to_chars(buf, buf + kMaxChars, f).ptr;
  *end = '\0';
#else
  // The browser's library has no float to_chars: the first precision that reads back.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  char* end = buf + std::strlen(buf);
#endif
  // Rounding twice (text to double to float) could in principle land on the other float:
  // the double's own shortest text is exact then.
  if (!ReadsBackAs(buf, end, f)) {
#if defined(__cpp_lib_to_chars)
    end = std::to_chars(buf, buf + kMaxChars, static_cast<double>(f)).ptr;
#else
    end = buf + std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(f));
#endif
  }
  const auto n = static_cast<size_t>(end - buf);
  std::memcpy(out, buf, n);
  return out + n;
}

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
