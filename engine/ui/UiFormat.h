#pragma once
#include <string>
#include <vector>

#include "engine/data/TypeInfo.h"

namespace engine {

// The marks a reader's numbers use; the default is the culture-free one files and logs
// keep (Localization::Marks gives the current language's).
struct NumberMarks {
  char decimal = '.';
  char group = ',';
};

// Composite formatting for bound texts, in the style designers know from C#:
// "{0}", "Time: {0:0.0}", "{0:00}", "{0:F1}", "{0:N0}", "{0,6:0.00}", "{{literal}}".
// Numbers: standard formats F/N/D/P/G (with an optional precision) and custom patterns
// of '0' and '#' placeholders, '.', ',' (grouping), '%', quoted literals and
// "positive;negative;zero" sections. Rounding is half away from zero and the text is
// culture-free (a dot for decimals) unless marks are given. Booleans read True/False;
// text passes through.
struct UiFormat {
  static std::string Format(const std::string& pattern, const std::vector<Value>& args, const NumberMarks& marks = {});
  static std::string Format(const std::string& pattern, const Value& arg, const NumberMarks& marks = {}) {
    return Format(pattern, std::vector<Value>{arg}, marks);
  }
  static std::string FormatValue(const Value& v, const std::string& pattern, const NumberMarks& marks = {});
  static std::string FormatNumber(double v, const std::string& pattern, const NumberMarks& marks = {});
  // A float in its general form with at most seven significant digits, whatever the
  // locale ("42.5", "-17", "1.234568E+08", "1E-05"), as saved records write it.
  static std::string FormatGeneral(float v);
  // False with a message when the pattern's braces do not pair up or name a missing argument.
  static bool Validate(const std::string& pattern, int argumentCount, std::string& error);
};

}  // namespace engine
