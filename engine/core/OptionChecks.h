#pragma once
// Checks of command-line values, run by the command-line parser before anything starts
// (a module lists them with its options). Each returns "" for a good value, else one
// short reason that names the allowed values.
#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

using OptionCheck = std::function<std::string(const std::string&)>;

namespace OptionChecks {

// A whole number from min to max, written in decimal digits (a leading minus allowed).
OptionCheck WholeNumber(long long min, long long max);
// One of the listed whole numbers.
OptionCheck OneOf(std::initializer_list<long long> allowed);
// A finite number with min < value <= max (minExclusive) or min <= value <= max.
OptionCheck Number(double min, double max, bool minExclusive);
OptionCheck NotEmpty(const std::string& what);

// Numbers as a reader writes them: 0.333333, 1.79769e+308, never 309 digits.
std::string Short(double v);

}  // namespace OptionChecks

}  // namespace engine
