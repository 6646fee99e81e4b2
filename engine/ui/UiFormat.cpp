/*
 * Formats values as text using number patterns and numbered placeholders in braces. Format finds
 * the placeholders and passes each argument to FormatValue, which sends numbers on to
 * FormatNumber; that picks the general form, a standard letter format or a custom pattern. Digits
 * are built with '.' and ',' and swapped for the reader's marks at the end. Validate reports
 * mistakes in a pattern, while Format tolerates them and still produces text.
 */
#include "engine/ui/UiFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/FloatText.h"

namespace engine {

namespace {

// Digits of |v| rounded half away from zero to `decimals` places.
struct Digits {
  std::string integer;   // at least "0"
  std::string fraction;  // exactly `decimals` characters
  // True when every digit left after rounding is 0; callers then drop the minus sign, so -0.001 to
  // two places reads "0.00".
  bool zero = true;
};

// Works on the absolute value and leaves the sign to the caller. Halves go up, so 2.5 with no
// decimals gives 3, where printf alone would usually give 2.
Digits RoundDigits(double v, int decimals) {
  Digits d;
  decimals = std::max(0, std::min(decimals, 15));
  double a = std::fabs(v);
  char buf[512];
  if (a < 1e15) {
    double scale = std::pow(10.0, decimals);
    double r = std::round(a * scale);  // half away from zero
    // Write the rounded integer, then split off the decimals.
    std::snprintf(buf, sizeof buf, "%.0f", r);
    std::string s = buf;
    // Pads so that at least one digit is left for the integer part: 0.05 to two places rounds to
    // "5", becomes "005" and splits into "0" and "05".
    if (static_cast<int>(s.size()) <= decimals) s = std::string(decimals - s.size() + 1, '0') + s;
    d.integer = s.substr(0, s.size() - decimals);
    d.fraction = s.substr(s.size() - decimals);
  } else {
    // Large values skip the scaling and let printf write the digits. The longest finite double has
    // 309 integer digits, which fits the buffer along with 15 decimals.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
    std::string s = buf;
    auto dot = s.find('.');
    d.integer = s.substr(0, dot);
    d.fraction = dot == std::string::npos ? std::string(decimals, '0') : s.substr(dot + 1);
  }
  d.zero = d.integer.find_first_not_of('0') == std::string::npos && d.fraction.find_first_not_of('0') == std::string::npos;
  if (d.integer.empty()) d.integer = "0";
  return d;
}

// A comma follows a digit when the count of digits still to come is a multiple of three: in
// "1234567" six remain after the 1, giving "1,234,567".
std::string Group(const std::string& integer) {
  std::string out;
  int n = static_cast<int>(integer.size());
  for (int i = 0; i < n; ++i) {
    out += integer[i];
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}

std::string Plain(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Whole numbers below 1e15 are written in full, so 12345678 is not cut to seven significant
  // digits.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    // Negative zero prints as "-0" and is turned into a plain zero.
    return std::string(buf) == "-0" ? "0" : buf;
  }
  // Published values are mostly floats: seven significant digits read back as written.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  std::string s = buf;
  auto e = s.find('e');
  // Rewrites the exponent with a capital E, a sign and at least two digits, so 1.5e-7 reads
  // "1.5E-07" however many digits the C library writes.
  if (e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    int ev = std::stoi(exp);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", ev < 0 ? '-' : '+', std::abs(ev));
    return mant + eb;
  }
  return s;
}

// The culture-free digits with the reader's marks: "1,234.5" reads "1.234,5" in Portuguese.
std::string Marked(std::string s, const NumberMarks& marks) {
  if (marks.decimal == '.' && marks.group == ',') return s;
  // Each character is decided once, in a single pass; replacing one mark and then the other would
  // mix them up when the two are exchanged.
  for (char& c : s) c = c == '.' ? marks.decimal : c == ',' ? marks.group : c;
  return s;
}

// A standard pattern is one letter with up to two digits, such as "N2" or "F10". Anything else,
// such as "0.0", is read as a custom pattern.
bool IsStandard(const std::string& pattern) {
  if (pattern.empty() || !std::isalpha(static_cast<unsigned char>(pattern[0]))) return false;
  for (size_t i = 1; i < pattern.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(pattern[i]))) return false;
  return pattern.size() <= 3;
}

// Expects a pattern that passed IsStandard, so the part after the letter is at most two digits. A
// precision of -1 means none was given; F, N and P then use two decimals.
std::string Standard(double v, const std::string& pattern) {
  char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(pattern[0])));
  int precision = pattern.size() > 1 ? std::stoi(pattern.substr(1)) : -1;
  bool negative = v < 0;
  auto sign = [&](const Digits& d) { return negative && !d.zero ? "-" : ""; };
  switch (kind) {
    case 'F': {
      Digits d = RoundDigits(v, precision < 0 ? 2 : precision);
      return sign(d) + d.integer + (d.fraction.empty() ? "" : "." + d.fraction);
    }
    case 'N': {
      Digits d = RoundDigits(v, precision < 0 ? 2 : precision);
      return sign(d) + Group(d.integer) + (d.fraction.empty() ? "" : "." + d.fraction);
    }
    case 'D': {
      Digits d = RoundDigits(v, 0);
      std::string i = d.integer;
      // The precision here is a minimum number of digits, and the sign is not counted: -7 with
      // "D3" gives "-007".
      if (precision > static_cast<int>(i.size())) i = std::string(precision - i.size(), '0') + i;
      return sign(d) + i;
    }
    case 'P': {
      // The value is a ratio, so 0.256 reads "25.60 %".
      Digits d = RoundDigits(v * 100.0, precision < 0 ? 2 : precision);
      return sign(d) + Group(d.integer) + (d.fraction.empty() ? "" : "." + d.fraction) + " %";
    }
    case 'G':
      return Plain(v);
    default:
      // Format catches this and falls back to the general form; direct callers of FormatNumber
      // receive the exception.
      throw std::invalid_argument("unknown number format \"" + pattern + "\"");
  }
}

// One section of a custom pattern: text before the placeholders, the placeholders, text after.
std::string Custom(double v, const std::string& section, bool useSign, const NumberMarks& marks) {
  // The first placeholder sets inNumber, and the first literal after it sets afterNumber, which
  // closes the number. For 1234.5, "#,0.0#" yields grouping, one required integer digit and one to
  // two decimals, so the result is "1,234.5".
  std::string prefix, suffix;
  int minInt = 0, minFrac = 0, maxFrac = 0;
  bool group = false, percent = false, inNumber = false, afterNumber = false, seenDot = false;
  for (size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    std::string* lit = inNumber ? &suffix : &prefix;
    if (c == '\'' || c == '"') {
      size_t end = section.find(c, i + 1);
      std::string text = section.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      if (inNumber) afterNumber = true;
      (inNumber ? suffix : prefix) += text;
      i = end == std::string::npos ? section.size() : end;
      continue;
    }
    if (c == '\\' && i + 1 < section.size()) {
      if (inNumber) afterNumber = true;
      (inNumber ? suffix : prefix) += section[++i];
      continue;
    }
    // Once the number has ended, digits are ordinary text: "0 of 10" with 3 gives "3 of 10".
    bool placeholder = (c == '0' || c == '#') && !afterNumber;
    if (placeholder || (c == '.' && !afterNumber && !seenDot) || (c == ',' && inNumber && !afterNumber)) {
      inNumber = true;
      if (c == '.') seenDot = true;
      else if (c == ',') group = !seenDot;
      else if (!seenDot) minInt += c == '0' ? 1 : 0;
      else {
        ++maxFrac;
        // The last '0' after the point sets how many decimals must stay, so "0.#0" requires two.
        if (c == '0') minFrac = maxFrac;
      }
      continue;
    }
    // The sign scales the value and is also kept as text: 0.25 with "0%" gives "25%".
    if (c == '%') percent = true;
    if (inNumber) afterNumber = true;
    *lit += c;
  }
  if (percent) v *= 100.0;
  Digits d = RoundDigits(v, maxFrac);
  std::string frac = d.fraction;
  while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
  // A zero integer part shows only if the pattern asks for it: 0.5 reads ".5" with "#.0" and "0.5"
  // with "0.0".
  std::string integer = d.integer == "0" ? "" : d.integer;
  if (static_cast<int>(integer.size()) < minInt) integer = std::string(minInt - integer.size(), '0') + integer;
  if (group) integer = Group(integer);
  // Marks are applied to the number alone, so points and commas in the literal text stay as
  // written.
  std::string number = Marked(integer + (frac.empty() ? "" : "." + frac), marks);
  std::string s = useSign && v < 0 && !d.zero ? "-" : "";
  return prefix + s + number + suffix;
}

// Splits at semicolons outside quotes and escapes. Quotes and backslashes are kept because Custom
// reads them again, and even an empty pattern yields one section.
std::vector<std::string> Sections(const std::string& pattern) {
  std::vector<std::string> out(1);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      out.back() += c;
      out.back() += pattern[++i];
    } else if (c == '\'' || c == '"') {
      size_t end = pattern.find(c, i + 1);
      out.back() += pattern.substr(i, end == std::string::npos ? std::string::npos : end - i + 1);
      i = end == std::string::npos ? pattern.size() : end;
    } else if (c == ';') {
      out.emplace_back();
    } else {
      out.back() += c;
    }
  }
  return out;
}

}  // namespace

std::string UiFormat::FormatNumber(double v, const std::string& pattern, const NumberMarks& marks) {
  if (pattern.empty()) return Marked(Plain(v), marks);
  // Neither value has digits to lay out, so the pattern is ignored.
  if (std::isnan(v) || std::isinf(v)) return Plain(v);
  if (IsStandard(pattern)) return Marked(Standard(v, pattern), marks);
  auto sections = Sections(pattern);
  if (sections.size() == 1) return Custom(v, sections[0], true, marks);
  // Sections run positive, negative, zero. The choice uses the value before rounding, so 0.001
  // with "0.0;-0.0;none" takes the first section and reads "0.0".
  if (v == 0 && sections.size() >= 3 && !sections[2].empty()) return Custom(v, sections[2], false, marks);
  if (v < 0 && !sections[1].empty()) {
    // The negative section gets the absolute value and supplies its own sign: -5 with "0;(0)"
    // gives "(5)". If that section is empty, the first one is used with a minus sign.
    std::string s = Custom(-v, sections[1], false, marks);
    return s;
  }
  return Custom(v, sections[0], true, marks);
}

std::string UiFormat::FormatGeneral(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0.f) return "0";  // no "-0"
  std::string s = FloatText::General(v, 7);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s;
}

std::string UiFormat::FormatValue(const Value& v, const std::string& pattern, const NumberMarks& marks) {
  if (v.is_null()) return "";
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_string()) return v.get<std::string>();
  // Writes integers directly, since going through double would lose digits beyond 2^53.
  if (v.is_number_integer() && (pattern.empty() || pattern == "G")) return v.dump();
  if (v.is_number()) return FormatNumber(v.get<double>(), pattern, marks);
  return v.dump();
}

bool UiFormat::Validate(const std::string& pattern, int argumentCount, std::string& error) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '{') {
      // A doubled brace is literal text, so both characters are skipped.
      if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
        ++i;
        continue;
      }
      size_t end = pattern.find('}', i);
      if (end == std::string::npos) {
        error = "an opening brace at " + std::to_string(i) + " is never closed";
        return false;
      }
      std::string inner = pattern.substr(i + 1, end - i - 1);
      size_t stop = inner.find_first_of(",:");
      std::string index = inner.substr(0, stop);
      if (index.empty() || index.find_first_not_of("0123456789") != std::string::npos) {
        error = "\"{" + inner + "}\" does not start with an argument number";
        return false;
      }
      // Arguments count from 0, so with two arguments the highest valid number is 1.
      if (std::stoi(index) >= argumentCount) {
        error = "\"{" + inner + "}\" names argument " + index + " but there " +
                (argumentCount == 1 ? std::string("is only one") : "are " + std::to_string(argumentCount));
        return false;
      }
      if (stop != std::string::npos && inner[stop] == ':') {
        std::string pattern = inner.substr(stop + 1);
        // A letter outside this set would make Standard throw while formatting. Custom patterns
        // have no such check.
        if (IsStandard(pattern) && std::string("FfNnDdPpGg").find(pattern[0]) == std::string::npos) {
          error = "unknown number format \"" + pattern + "\"";
          return false;
        }
      }
      i = end;
    } else if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        ++i;
        continue;
      }
      error = "a closing brace at " + std::to_string(i) + " has no opening one (write }} for a brace)";
      return false;
    }
  }
  return true;
}

std::string UiFormat::Format(const std::string& pattern, const std::vector<Value>& args, const NumberMarks& marks) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
    } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
    } else if (c == '{') {
      size_t end = pattern.find('}', i);
      if (end == std::string::npos) {
        // An unclosed brace ends the parsing, and the rest of the pattern is copied as it stands.
        out += pattern.substr(i);
        break;
      }
      std::string inner = pattern.substr(i + 1, end - i - 1);
      std::string pattern;
      int width = 0;
      // The colon is cut before looking for a comma, so the comma in "{0:#,0}" stays in the number
      // pattern and is not taken for a width.
      size_t colon = inner.find(':');
      if (colon != std::string::npos) {
        pattern = inner.substr(colon + 1);
        inner = inner.substr(0, colon);
      }
      size_t comma = inner.find(',');
      if (comma != std::string::npos) {
        try {
          width = std::stoi(inner.substr(comma + 1));
        } catch (...) {
          width = 0;
        }
        inner = inner.substr(0, comma);
      }
      size_t index = 0;
      bool ok = !inner.empty() && inner.find_first_not_of("0123456789") == std::string::npos;
      if (ok) index = std::stoul(inner);
      std::string text;
      // A bad or out-of-range argument number leaves the text empty, though a width still pads it.
      if (ok && index < args.size()) {
        try {
          text = FormatValue(args[index], pattern, marks);
        } catch (const std::exception&) {
          text = FormatValue(args[index], "", marks);
        }
      }
      if (static_cast<int>(text.size()) < std::abs(width)) {
        std::string pad(std::abs(width) - text.size(), ' ');
        // A positive width aligns right and a negative one left: 42 becomes "   42" with 5 and "42
        // " with -5. Longer text is not cut.
        text = width > 0 ? pad + text : text + pad;
      }
      out += text;
      i = end;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
