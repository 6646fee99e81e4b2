#pragma once
#include <cstdint>

namespace engine {

// Holds the loop to a frame rate by sleeping until each frame's deadline. A late frame
// moves the deadline instead of rushing the next ones to catch up.
class FramePacer {
 public:
  // fps <= 0: no cap.
  void Wait(int fps);

 private:
  uint64_t m_next = 0;
};

}  // namespace engine
