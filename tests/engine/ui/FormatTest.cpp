/*
 * Runs UiFormat over tables of patterns: Format must give the expected text, and Validate must
 * refuse broken patterns with a fitting message. The patterns follow .NET's composite formatting,
 * with digit masks such as 0.## and standard forms such as F1 or N0.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiFormat.h"

using namespace engine;

TEST(UiFormatTest, NumbersLikeDesignersWriteThem) {
  struct Case {
    const char* pattern;
    // Holds an integer, double, bool or string, and its type decides how a plain {0} reads.
    Value arg;
    const char* expected;
  };
  const Case cases[] = {
      {"{0}", 5, "5"},
      {"{0}", 2.5, "2.5"},
      {"{0}", 0.1f, "0.1"},  // a float published as a double still reads as written
      {"{0}", true, "True"},
      {"{0}", "Tilt", "Tilt"},
      {"{0:00}", 5, "05"},
      {"{0:00}", 12, "12"},
      {"{0:00}", 2.6, "03"},
      {"{0:00}", -5, "-05"},
      {"{0:00}", -0.2, "00"},  // rounds to zero: no sign
      {"{0:0.0}", 3.14159, "3.1"},
      {"{0:0.0}", 0.25, "0.3"},  // half away from zero
      {"{0:0.##}", 1.5, "1.5"},
      {"{0:0.##}", 2.0, "2"},
      {"{0:#.##}", 0.5, ".5"},
      {"{0:#,0}", 1234567, "1,234,567"},
      {"{0:0%}", 0.42, "42%"},
      {"{0:0;(0)}", -3, "(3)"},
      {"{0:0;(0);zero}", 0, "zero"},
      {"{0:F1}", 2.25, "2.3"},
      {"{0:F}", 1, "1.00"},
      {"{0:f0}", 2.5, "3"},
      {"{0:N0}", 1234567.8, "1,234,568"},
      {"{0:N2}", -1234.5, "-1,234.50"},
      {"{0:D3}", 7, "007"},
      {"{0:P0}", 0.25, "25 %"},
      {"Time: {0:0.0}s", 12.34, "Time: 12.3s"},
      {"{{{0}}}", 1, "{1}"},
      {"{0,5}", 42, "   42"},
      {"{0,-4}|", 7, "7   |"},
      {"{0:'+'0}", 3, "+3"},
  };
  for (const Case& c : cases) EXPECT_EQ(UiFormat::Format(c.pattern, c.arg), c.expected) << c.pattern << " with " << c.arg.dump();
}

TEST(UiFormatTest, BrokenPatternsAreReported) {
  struct Case {
    const char* pattern;
    // Only a piece of the message, looked up with find, so the rest of the wording may change.
    const char* says;
  };
  const Case cases[] = {
      {"{0", "never closed"},
      {"total}", "closing brace"},
      {"{1}", "argument 1"},
      {"{x}", "argument number"},
      {"{0:Q2}", "unknown number format"},
  };
  for (const Case& c : cases) {
    std::string error;
    // The 1 is the number of arguments on offer, so index 0 is the only valid one and {1} is
    // refused.
    EXPECT_FALSE(UiFormat::Validate(c.pattern, 1, error)) << c.pattern;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.pattern << ": " << error;
  }
  std::string error;
  // Doubled braces are literal text, so {{0}} uses no argument.
  EXPECT_TRUE(UiFormat::Validate("{{0}} left: {0:00}", 1, error)) << error;
}
