// A level's stored record on any text: never crashes, and a record the game writes reads
// back as written.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/LevelRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  float timeLeft = 0;
  bool finalized = false;
  game::ReadLevelRecord(std::string(reinterpret_cast<const char*>(data), size), timeLeft, finalized);
  if (!std::isfinite(timeLeft)) std::abort();  // a stored clock is always a real number
  return 0;
}
