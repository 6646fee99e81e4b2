#pragma once
#include <optional>
#include <string>

namespace game {

class NewLevelConfig;

// What a finished run leaves for the menu's summary, beside the level records (whose
// format never changes): each level's best time under "best:<level name>" (seconds the
// level took, gains counted off; lower is better) and "summaryPending" while a finished
// chain's summary has not been shown.
class RunRecords {
 public:
  static constexpr const char* kBestPrefix = "best:";
  static constexpr const char* kSummaryPending = "summaryPending";

  static std::string BestKey(const std::string& levelName) { return kBestPrefix + levelName; }
  // The seconds a level's stored record says it took (its clock at the start less its
  // clock at the gate).
  static float TimeTaken(const NewLevelConfig& level);
  // The best stored for the level, if any (a damaged entry reads as none).
  static std::optional<float> Best(const std::string& levelName);
  // Keeps `seconds` as the level's best when it beats the stored one (or none is stored).
  static void OfferBest(const std::string& levelName, float seconds);

  // The last gate marks the run finished; the menu takes the mark once.
  static void MarkChainFinished();
  static bool TakeSummaryPending();
};

}  // namespace game
