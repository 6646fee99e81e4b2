/*
 * Shrinks an RGBA8 image to half size with a box filter in integer arithmetic, one level per call,
 * so the result can be passed back in to get the next level.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> MipChain::Halve(const std::vector<uint8_t>& src, int w, int h, int& ow, int& oh) {
  ow = std::max(w / 2, 1);
  oh = std::max(h / 2, 1);
  std::vector<uint8_t> dst(static_cast<size_t>(ow) * static_cast<size_t>(oh) * 4);
  for (int y = 0; y < oh; ++y) {
    // Source rows of this texel: two, three where an odd height leaves the last one over.
    const int y0 = std::min(y * 2, h - 1), y1 = (y == oh - 1) ? h - 1 : std::min(y * 2 + 1, h - 1);
    for (int x = 0; x < ow; ++x) {
      // A width of 5 gives two texels: the first reads columns 0 to 1, the second 2 to 4.
      const int x0 = std::min(x * 2, w - 1), x1 = (x == ow - 1) ? w - 1 : std::min(x * 2 + 1, w - 1);
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0, n = 0;
        for (int sy = y0; sy <= y1; ++sy)
          for (int sx = x0; sx <= x1; ++sx) {
            sum += src[(static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)) * 4 + static_cast<size_t>(c)];
            ++n;
          }
        // Adding n / 2 first rounds to nearest: 7 over 4 samples gives 9 / 4 = 2, not 1.
        dst[(static_cast<size_t>(y) * static_cast<size_t>(ow) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
            static_cast<uint8_t>((sum + n / 2) / n);
      }
    }
  }
  return dst;
}

}  // namespace engine
