/*
 * Builds small closures that judge one option text each and return an empty string or a reason.
 * The factories capture their limits by value, so a check can be stored and run long after the
 * call that made it. Text is parsed strictly: trailing characters and overflow count as failures.
 */
#include "engine/core/OptionChecks.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine::OptionChecks {

namespace {

bool ParseWhole(const std::string& text, long long& out) {
  if (text.empty() || text.size() > 40) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  // strtoll alone would accept leading spaces and a plus sign; this scan refuses both.
  for (size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  // errno catches values beyond long long, which strtoll would otherwise return clamped to the
  // limit.
  return errno == 0 && *end == '\0';
}

// Long input is cut to 37 characters plus three dots, so at most 40 stand between the quotes.
std::string Quoted(const std::string& text) { return "'" + (text.size() > 40 ? text.substr(0, 37) + "..." : text) + "'"; }

}  // namespace

std::string Short(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

OptionCheck WholeNumber(long long min, long long max) {
  return [min, max](const std::string& text) -> std::string {
    long long v = 0;
    if (ParseWhole(text, v) && v >= min && v <= max) return "";
    return Quoted(text) + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  };
}

OptionCheck OneOf(std::initializer_list<long long> allowed) {
  // The array behind an initializer_list dies with the caller's expression, so the values are
  // copied for the lambda to keep.
  std::vector<long long> list(allowed);
  return [list](const std::string& text) -> std::string {
    long long v = 0;
    if (ParseWhole(text, v))
      for (long long a : list)
        if (a == v) return "";
    std::string names;
    // Joins 1, 2 and 4 as "1, 2 or 4".
    for (size_t i = 0; i < list.size(); ++i)
      names += (i == 0 ? "" : i + 1 == list.size() ? " or " : ", ") + std::to_string(list[i]);
    return Quoted(text) + " is not one of " + names;
  };
}

OptionCheck Number(double min, double max, bool minExclusive) {
  return [min, max, minExclusive](const std::string& text) -> std::string {
    char* end = nullptr;
    errno = 0;
    const double v = text.empty() ? NAN : std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", so a finite result is required besides full consumption
    // and no range error.
    const bool read = !text.empty() && end && *end == '\0' && errno == 0 && std::isfinite(v);
    if (read && (minExclusive ? v > min : v >= min) && v <= max) return "";
    return Quoted(text) + " is not a number from " + Short(min) + (minExclusive ? " (not included)" : "") + " to " + Short(max);
  };
}

OptionCheck NotEmpty(const std::string& what) {
  // Only a zero-length text fails; one made of spaces passes.
  return [what](const std::string& text) -> std::string { return text.empty() ? "needs " + what + ", not an empty text" : ""; };
}

}  // namespace engine::OptionChecks
