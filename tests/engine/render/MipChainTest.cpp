// Mipmap levels made on the CPU: each texel is the rounded mean of the block above it,
// odd sides fold their last row or column into the neighbouring block, and a chain
// halves down to one texel with the image's mean colour kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/MipChain.h"

using namespace engine;

namespace {

// One channel given per texel (red), the others fixed, to read the cases easily.
std::vector<uint8_t> Image(const std::vector<int>& red) {
  std::vector<uint8_t> px;
  for (int r : red) px.insert(px.end(), {static_cast<uint8_t>(r), 10, 200, 255});
  return px;
}

}  // namespace

TEST(MipChain, EachTexelIsTheMeanOfItsBlock) {
  const struct {
    const char* what;
    int w, h;
    std::vector<int> red;
    int ow, oh;
    std::vector<int> want;
  } cases[] = {
      {"2 x 2", 2, 2, {0, 100, 50, 255}, 1, 1, {101}},
      {"4 x 2", 4, 2, {0, 0, 8, 8, 4, 4, 8, 8}, 2, 1, {2, 8}},
      {"odd width folds the last column", 3, 2, {0, 30, 90, 0, 30, 90}, 1, 1, {40}},
      {"odd height folds the last row", 2, 3, {0, 0, 60, 60, 90, 90}, 1, 1, {50}},
      {"a column", 1, 4, {10, 20, 30, 40}, 1, 2, {15, 35}},
      {"rounds to nearest", 2, 1, {0, 1}, 1, 1, {1}},
  };
  for (const auto& c : cases) {
    int ow = 0, oh = 0;
    const std::vector<uint8_t> out = MipChain::Halve(Image(c.red), c.w, c.h, ow, oh);
    ASSERT_EQ(ow, c.ow) << c.what;
    ASSERT_EQ(oh, c.oh) << c.what;
    ASSERT_EQ(out.size(), c.want.size() * 4) << c.what;
    for (size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(out[i * 4], c.want[i]) << c.what << " texel " << i;
      EXPECT_EQ(out[i * 4 + 1], 10) << c.what;
      EXPECT_EQ(out[i * 4 + 2], 200) << c.what;
      EXPECT_EQ(out[i * 4 + 3], 255) << c.what;
    }
  }
}

TEST(MipChain, AChainEndsAtOneTexelOfTheMeanColour) {
  // 6 x 3 of a left half at 0 and a right half at 240: odd on the way down.
  std::vector<int> red;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) red.push_back(x < 3 ? 0 : 240);
  std::vector<uint8_t> level = Image(red);
  int w = 6, h = 3, levels = 0;
  while (w > 1 || h > 1) {
    int nw = 0, nh = 0;
    level = MipChain::Halve(level, w, h, nw, nh);
    ASSERT_TRUE(nw < w || nh < h);
    w = nw;
    h = nh;
    ++levels;
  }
  EXPECT_EQ(levels, 2);  // 6 x 3, 3 x 1, 1 x 1
  EXPECT_EQ(level[0], 120);
}
