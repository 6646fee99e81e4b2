/*
 * Maps the stored number to a valid level on both reading and writing.
 */
#include "game/core/ReflectionQuality.h"

#include "engine/data/PlayerPrefs.h"

namespace game {

ReflectionQuality::Level ReflectionQuality::level() {
  const int v = engine::PlayerPrefs::GetInt(kKey, kDefault);
  return v == High ? High : v == Low ? Low : kDefault;
}

// Anything but 1 is stored as 0.
void ReflectionQuality::setLevel(int level) { engine::PlayerPrefs::SetInt(kKey, level == High ? High : Low); }

}  // namespace game
