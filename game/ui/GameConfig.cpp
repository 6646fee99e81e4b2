/*
 * Reads and writes the player's settings straight through to the preferences, with the volumes
 * read back through StoredVolume. Both enum settings follow one path: an absent key quietly gives
 * the default, while a number outside the range logs a warning and gives that same default,
 * leaving the stored value as it is.
 */
#include "game/ui/GameConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {
// What a damaged key holds, for the warning.
std::string Describe(const char* key) {
  for (const auto& line : PlayerPrefs::Lines())
    if (line.value("key", "") == key) return line.value("value", engine::Value()).dump() + " (" + line.value("type", "") + ")";
  return "nothing";
}
}  // namespace

float GameConfig::musicVol() { return StoredVolume::music(); }
void GameConfig::setMusicVol(float value) { PlayerPrefs::SetFloat(kMusicVol, value); }
float GameConfig::sfxVol() { return StoredVolume::sfx(); }
void GameConfig::setSfxVol(float value) { PlayerPrefs::SetFloat(kSfxVol, value); }

ControllerType GameConfig::PlatformDefaultController() {
  return engine::Platform::isMobile() ? ControllerType::Analogic : ControllerType::Keyboard;
}

ControllerType GameConfig::controllerType() {
  if (!PlayerPrefs::HasKey(kControllerType)) return PlatformDefaultController();
  // The fallback -1 lies outside 0..3, so if GetInt resorts to it, the warning path is taken.
  const int stored = PlayerPrefs::GetInt(kControllerType, -1);
  if (stored < 0 || stored > 3) {
    engine::Log::Warning("preferences: key \"controllerType\" holds " + Describe(kControllerType) +
                         ", not a control scheme (0 Analogic, 1 Tilt, 2 Keyboard, 3 poder1); using the platform default");
    return PlatformDefaultController();
  }
  // The enum's own number is what gets stored, so renumbering ControllerType would change what
  // saved preferences mean.
  return static_cast<ControllerType>(stored);
}
void GameConfig::setControllerType(ControllerType value) { PlayerPrefs::SetInt(kControllerType, static_cast<int>(value)); }

TipoPoder GameConfig::poder() {
  if (!PlayerPrefs::HasKey(kPoder)) return TipoPoder::poder1;
  const int stored = PlayerPrefs::GetInt(kPoder, -1);
  // The range is shorter here: a stored 2 is cast, a stored 3 warns and gives poder1.
  if (stored < 0 || stored > 2) {
    engine::Log::Warning("preferences: key \"poder\" holds " + Describe(kPoder) + ", not a power option (0 poder1, 1 poder2, 2 poder3); using poder1");
    return TipoPoder::poder1;
  }
  return static_cast<TipoPoder>(stored);
}
void GameConfig::setPoder(TipoPoder value) { PlayerPrefs::SetInt(kPoder, static_cast<int>(value)); }

}  // namespace game
