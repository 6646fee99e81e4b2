#pragma once
#include "game/core/StoredVolume.h"
#include "game/player/ControllerType.h"
#include "game/ui/TipoPoder.h"

namespace game {

// The player's settings, read from and written to the preferences store on every
// access: nothing is kept in memory, so a change made anywhere is seen at once.
class GameConfig {
 public:
  static constexpr const char* kMusicVol = StoredVolume::kMusicKey;
  static constexpr const char* kSfxVol = StoredVolume::kSfxKey;
  static constexpr const char* kControllerType = "controllerType";
  static constexpr const char* kPoder = "poder";

  static float musicVol();  // 0..1, 0 when absent
  static void setMusicVol(float value);
  static float sfxVol();  // 0..1, 0 when absent
  static void setSfxVol(float value);
  // The stored scheme; Analogic on a phone and Keyboard elsewhere when absent.
  static ControllerType controllerType();
  static void setControllerType(ControllerType value);
  static TipoPoder poder();  // poder1 when absent
  static void setPoder(TipoPoder value);

  static ControllerType PlatformDefaultController();
};

}  // namespace game
