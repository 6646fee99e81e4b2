#pragma once

namespace game {

// The two volumes the settings screen stores (0..1). The mixer and the sliders both read
// them through here, so a damaged or out-of-range value is treated the same by both.
class StoredVolume {
 public:
  static constexpr const char* kMusicKey = "musicVol";
  static constexpr const char* kSfxKey = "sfxVol";
  // Never stored by default: the settings screen shows 0, so that is what plays.
  static constexpr float kDefault = 0.f;
  // What the very first launch stores, so a new player hears the game.
  static constexpr float kFirstMusic = 0.6f;
  static constexpr float kFirstSfx = 0.8f;

  // The stored value clamped to 0..1; absent or not a finite number reads kDefault.
  static float Read(const char* key);
  static float music() { return Read(kMusicKey); }
  static float sfx() { return Read(kSfxKey); }
  // On the very first launch (nothing stored at all) stores the two audible volumes;
  // returns whether it did. A player's own 0 is never replaced.
  static bool SeedOnFirstLaunch();
};

}  // namespace game
