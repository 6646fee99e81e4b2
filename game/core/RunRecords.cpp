/*
 * Keeps best times and the summary mark directly in the player preferences, with no copy held
 * here. OfferBest compares through Best, so a damaged entry counts as none and the next finite
 * time replaces it.
 */
#include "game/core/RunRecords.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/core/NewLevelConfig.h"

namespace game {

using engine::PlayerPrefs;

// A stored time left of -42.5 reads as 42.5 seconds taken.
float RunRecords::TimeTaken(const NewLevelConfig& level) { return -level.timeLeft(); }

std::optional<float> RunRecords::Best(const std::string& levelName) {
  const std::string key = BestKey(levelName);
  if (!PlayerPrefs::HasKey(key)) return std::nullopt;
  const float value = PlayerPrefs::GetFloat(key, NAN);
  if (!std::isfinite(value)) {
    engine::Log::Warning("Preferences: \"" + key + "\" is not a number of seconds; the best time is ignored");
    return std::nullopt;
  }
  return value;
}

void RunRecords::OfferBest(const std::string& levelName, float seconds) {
  if (!std::isfinite(seconds)) return;
  const std::optional<float> best = Best(levelName);
  // An equal time writes nothing.
  if (best && *best <= seconds) return;
  PlayerPrefs::SetFloat(BestKey(levelName), seconds);
}

void RunRecords::MarkChainFinished() { PlayerPrefs::SetInt(kSummaryPending, 1); }

bool RunRecords::TakeSummaryPending() {
  // The key's presence is the mark; its value is not read.
  if (!PlayerPrefs::HasKey(kSummaryPending)) return false;
  PlayerPrefs::DeleteKey(kSummaryPending);
  return true;
}

}  // namespace game
