/*
 * Queues screenshot paths until they are collected, and holds the pixel steps for writing them.
 * Capture only records a path and TakePending hands over the whole list. Pixels read bottom-up
 * need FlipRows before WritePng, which takes the top row first.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <stb/stb_image_write.h>

namespace engine {

namespace {
std::vector<std::string>& Pending() {
  static std::vector<std::string> p;
  return p;
}
}  // namespace

void Screenshot::Capture(const std::string& path) {
  if (!path.empty()) Pending().push_back(path);
}
bool Screenshot::HasPending() { return !Pending().empty(); }
std::vector<std::string> Screenshot::TakePending() {
  std::vector<std::string> out;
  // The swap leaves the queue empty, so each request is handed out once.
  out.swap(Pending());
  return out;
}

bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error) {
  // Four bytes a pixel: a 2 x 3 image needs at least 24.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = path + ": no image to write (" + std::to_string(width) + "x" + std::to_string(height) + ")";
    return false;
  }
  // Cleared so that the message below cannot report an error left by an earlier call.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = path + ": cannot write the screenshot" + (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
    return false;
  }
  return true;
}

void Screenshot::FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  // Half the rows are enough: of 5, row 0 swaps with 4 and 1 with 3, and row 2 stays.
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<long>(row * static_cast<size_t>(y)),
                     rgba.begin() + static_cast<long>(row * static_cast<size_t>(y + 1)),
                     rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - y)));
}

}  // namespace engine
