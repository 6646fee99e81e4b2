/*
 * Holds FloatText's printing and parsing to the results of std::to_chars and std::from_chars, and
 * to tables of expected texts and values. Parsing must use up the whole text or give back an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"

using engine::FloatText;

// The C-library versions must agree with the standard library's charconv wherever that
// exists (the desktop), since the web build has only these.
TEST(FloatText, MatchesCharconvOnTheDesktop) {
  // Takes in the largest float, the smallest normal one and, as 1e-45, the smallest subnormal.
  // 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as 16777216.
  const float values[] = {0.1f, 0.2f, 1.f / 3.f, 1e-7f, 123456789.f, 0.02f, 1.5f, -2.75f, 3.4028235e38f,
                          1.17549435e-38f, 1e-45f, 16777217.f, 0.3f, 100.f, 9.999999e-5f};
  for (float f : values) {
    SCOPED_TRACE(f);
    char buf[64];
    auto shortest = std::to_chars(buf, buf + sizeof buf, f);
    float back = 0;
    std::from_chars(buf, shortest.ptr, back);
    // Compared by the value it reads back as, so the two shortest texts may differ in notation.
    EXPECT_EQ(std::strtof(FloatText::Shortest(f).c_str(), nullptr), back);
    auto general = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 7);
    EXPECT_EQ(FloatText::General(f, 7), std::string(buf, general.ptr));
  }
}

TEST(FloatText, ShortestReadsBackWithNoSpareDigit) {
  struct Case {
    float f;
    const char* text;
  };
  const Case cases[] = {{0.1f, "0.1"}, {0.02f, "0.02"}, {1.f, "1"}, {16777216.f, "16777216"}, {1e-7f, "1e-07"}, {-2.5f, "-2.5"}};
  for (const Case& c : cases) EXPECT_EQ(FloatText::Shortest(c.f), c.text);
}

TEST(FloatText, ParsesTheWholeTextInFromCharsSyntaxOnly) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  // strtod would skip the leading space and accept "+1" and "0x10", but from_chars does not, so
  // these rows must fail. "1e999" is well formed but too large for a double, which counts as a
  // failure too.
  const Case cases[] = {
      {"1.5", true, 1.5},   {"-0.25", true, -0.25}, {".5", true, 0.5},    {"1e3", true, 1000},
      {"2.", true, 2},      {"", false, 0},         {"+1", false, 0},     {" 1", false, 0},
      {"1 ", false, 0},     {"0x10", false, 0},     {"1.5x", false, 0},   {"-", false, 0},
      {"e5", false, 0},     {"1e999", false, 0},    {"--1", false, 0},    {"-+1", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto f = FloatText::ParseFloat(c.text);
    const auto d = FloatText::ParseDouble(c.text);
    ASSERT_EQ(f.has_value(), c.ok);
    ASSERT_EQ(d.has_value(), c.ok);
    // And the standard library says the same.
    const std::string t = c.text;
    double std = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), std);
    EXPECT_EQ(res.ec == std::errc() && res.ptr == t.data() + t.size(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*d, c.value);
      EXPECT_EQ(*f, static_cast<float>(c.value));
    }
  }
  // These words are part of the from_chars syntax, so they parse although they hold no digits.
  EXPECT_TRUE(std::isinf(*FloatText::ParseFloat("inf")));
  EXPECT_TRUE(std::isnan(*FloatText::ParseFloat("nan")));
}
