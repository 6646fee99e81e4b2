#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The next smaller level of an RGBA8 image: each texel the rounded mean of the 2 x 2
// block above it (the last row or column of an odd size is folded into its neighbour's
// block, so no texel is lost), sides halved and at least 1. Made on the CPU because a
// software GL builds mipmaps by compiling and running a blit shader, a good part of the
// first frame's time.
struct MipChain {
  static std::vector<uint8_t> Halve(const std::vector<uint8_t>& rgba, int width, int height, int& outWidth, int& outHeight);
};

}  // namespace engine
