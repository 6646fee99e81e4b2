#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Screen captures. Capture(path) asks for the screen as it is at the end of this frame;
// the renderer writes the PNG once the frame is drawn. Without a renderer (headless)
// the request is dropped with a warning.
class Screenshot {
 public:
  static void Capture(const std::string& path);
  // Requests made since the last call (the renderer takes them at the end of a frame).
  static std::vector<std::string> TakePending();
  static bool HasPending();
  // Writes RGBA pixels, rows top to bottom, as a PNG; false with `error` naming the file.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);
  // Flips rows in place (GL reads bottom-up).
  static void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace engine
