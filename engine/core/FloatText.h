#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Float to text and back with the C library, the same on every build: the web build's
// standard library has no floating-point to_chars / from_chars. Always the C locale's
// decimal point (the game never changes the locale).
struct FloatText {
  // The shortest decimal that reads back as exactly f.
  static std::string Shortest(float f);
  // The shortest text a JSON reader (a double, then rounded to float) reads back as
  // exactly f, written at `out` with no terminator; returns the end. At most kMaxChars
  // characters; f must be finite. No allocation: best runs write thousands of these.
  static constexpr int kMaxChars = 32;
  static char* WriteJson(char* out, float f);
  // printf's %.<precision>g.
  static std::string General(float f, int precision);
  // The whole text as a number in from_chars' general syntax (an optional '-', digits
  // with an optional point and exponent, "inf", "nan"); nullopt for anything else,
  // including surrounding spaces, a '+', hexadecimal and values out of range.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<double> ParseDouble(std::string_view text);
};

}  // namespace engine
