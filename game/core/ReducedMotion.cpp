/*
 * Reads the stored setting at each call, so a change applies to the next duration asked for.
 */
#include "game/core/ReducedMotion.h"

#include "engine/data/PlayerPrefs.h"

namespace game {

bool ReducedMotion::enabled() { return engine::PlayerPrefs::GetInt(kPrefsKey, 0) != 0; }
void ReducedMotion::setEnabled(bool value) { engine::PlayerPrefs::SetInt(kPrefsKey, value ? 1 : 0); }
// With the setting on, 2 seconds become 0.5.
float ReducedMotion::Seconds(float seconds) { return enabled() ? seconds / kSpeedUp : seconds; }

}  // namespace game
