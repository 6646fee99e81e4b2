#pragma once
#include <string>

#include "game/core/Replay.h"

namespace game {

// Reads a replay file written in the plain form the game writes (Replay::ToText, and the
// same compact, key-sorted text earlier versions wrote) without building a JSON tree:
// the map reads every level's best run at start, and a run holds every step since the
// scene began. Anything else (spaces, other key orders, escapes, a damaged file) returns
// false and leaves `out` alone, for the general reader to read or to name the fault.
// Only the text is checked here; what the values mean is checked by the caller.
bool ReadPlainReplay(const std::string& text, Replay& out);

}  // namespace game
