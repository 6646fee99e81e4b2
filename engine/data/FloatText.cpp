#include "engine/data/FloatText.h"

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

char* WriteFloatText(char* out, float f) {
  char buf[kFloatTextMax + 1];
#if defined(__cpp_lib_to_chars)
  // Shortest round trip, no locale, no printf.
  char* end = std::to_chars(buf, buf + kFloatTextMax, f).ptr;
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
    end = std::to_chars(buf, buf + kFloatTextMax, static_cast<double>(f)).ptr;
#else
    end = buf + std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(f));
#endif
  }
  const auto n = static_cast<size_t>(end - buf);
  std::memcpy(out, buf, n);
  return out + n;
}

}  // namespace engine
