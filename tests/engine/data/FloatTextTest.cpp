// Float text: whatever a float is, its text read back as a JSON reader reads numbers (a
// double, rounded to float) is the same float to the bit, and plain values stay short.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/data/TypeInfo.h"

namespace {

std::string Text(float f) {
  char buf[engine::FloatText::kMaxChars];
  return std::string(buf, engine::FloatText::WriteJson(buf, f));
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(FloatText, EveryKindOfFloatReadsBackToTheBit) {
  const float lim = std::numeric_limits<float>::max();
  const float cases[] = {0.f, 1.f, -1.f, 0.1f, 0.3f, 1.f / 3.f, 160.f, 143.31601f, 0.02f, std::nextafter(0.3f, 1.f),
                         std::nextafter(1.f, 0.f), 16777216.f, 16777218.f, 1e20f, -3.0517578e-05f, lim, -lim,
                         std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 1.17549421e-38f};
  for (float f : cases) {
    const std::string t = Text(f);
    SCOPED_TRACE(t);
    EXPECT_TRUE(SameBits(static_cast<float>(std::strtod(t.c_str(), nullptr)), f));
    EXPECT_TRUE(SameBits(engine::Value::parse(t).get<float>(), f)) << "as the JSON reader takes it";
    EXPECT_TRUE(SameBits(engine::FloatToJson(f).get<float>(), f));
  }
  // A sweep over many bit patterns, subnormals to the largest.
  for (uint32_t bits = 1; bits < 0x7f800000u; bits += 0x00012345u) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    const std::string t = Text(f);
    ASSERT_TRUE(SameBits(static_cast<float>(std::strtod(t.c_str(), nullptr)), f)) << t << " for bits " << bits;
  }
}

TEST(FloatText, PlainValuesKeepTheirShortText) {
  const struct {
    float f;
    const char* text;
  } cases[] = {{0.1f, "0.1"}, {160.f, "160"}, {-0.6f, "-0.6"}, {143.31601f, "143.31601"}, {0.02f, "0.02"}, {1e-5f, "1e-05"}};
  for (const auto& c : cases) EXPECT_EQ(Text(c.f), c.text);
}

}  // namespace
