/*
 * Checks number text in both directions: floats are written in a short general form, text is read
 * back as a float or a truth value, and float text keeps its point under a comma locale.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "engine/ui/UiFormat.h"
#include "game/core/NumberText.h"

using namespace game;

// Seven significant digits are kept and trailing zeros dropped: 123456789 gives 1.234568E+08, and
// negative zero loses its sign.
TEST(NumberTextTest, GeneralFormWithSevenDigits) {
  struct Case {
    float v;
    const char* text;
  } cases[] = {{42.5f, "42.5"}, {-17.5f, "-17.5"}, {-17.f, "-17"}, {0.f, "0"}, {-0.f, "0"},
               {1.f / 3.f, "0.3333333"}, {123456789.f, "1.234568E+08"}, {0.00001f, "1E-05"}, {60.f, "60"}};
  for (auto& c : cases) EXPECT_EQ(engine::UiFormat::FormatGeneral(c.v), c.text) << c.v;
}

TEST(NumberTextTest, LocaleDoesNotChangeTheSeparator) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  // Copied at once, since a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "fr_FR.UTF-8")) {
    EXPECT_EQ(engine::UiFormat::FormatGeneral(42.5f), "42.5");
    EXPECT_FLOAT_EQ(ParseNumber("42.5"), 42.5f);
  }
  std::setlocale(LC_ALL, saved.c_str());
}

// Trailing letters void the whole number: "12abc" gives 0, not 12.
TEST(NumberTextTest, ParsingIsForgiving) {
  EXPECT_FLOAT_EQ(ParseNumber("-17.5"), -17.5f);
  EXPECT_FLOAT_EQ(ParseNumber("1E-05"), 1e-5f);
  EXPECT_FLOAT_EQ(ParseNumber("abc"), 0.f);
  EXPECT_FLOAT_EQ(ParseNumber(""), 0.f);
  EXPECT_FLOAT_EQ(ParseNumber("12abc"), 0.f);
  EXPECT_TRUE(ParseTruth("True"));
  EXPECT_TRUE(ParseTruth("TRUE"));
  EXPECT_FALSE(ParseTruth("false"));
  EXPECT_FALSE(ParseTruth("FaLsE"));
  EXPECT_TRUE(ParseTruth("yes"));
  EXPECT_FALSE(ParseTruth(""));
}
