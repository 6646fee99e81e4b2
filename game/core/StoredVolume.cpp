/*
 * Reads volumes from the preferences as usable numbers and seeds an empty store.
 */
#include "game/core/StoredVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/data/PlayerPrefs.h"

namespace game {

float StoredVolume::Read(const char* key) {
  const float v = engine::PlayerPrefs::GetFloat(key, kDefault);
  // Finiteness is tested first because clamp would let NaN through; 1.7 reads as 1.
  return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : kDefault;
}

bool StoredVolume::SeedOnFirstLaunch() {
  using engine::PlayerPrefs;
  // Any stored entry, not just a volume, prevents seeding.
  if (!PlayerPrefs::entries().empty()) return false;
  PlayerPrefs::SetFloat(kMusicKey, kFirstMusic);
  PlayerPrefs::SetFloat(kSfxKey, kFirstSfx);
  return true;
}

}  // namespace game
