#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Plays a run of "free" by itself (--autoplay): strikes or throws at an enemy ahead,
// jumps the ones too close to strike and the coins overhead. Every jump costs health,
// so a run always ends; then it reports the coins of the run, the best run and the
// stored total as one JSON line, and with `quitWhenDone` ends the program.
class RunnerAutoplay : public engine::Component {
  TILTRUN_COMPONENT(RunnerAutoplay)
 public:
  bool quitWhenDone = false;
  bool finished() const { return m_finished; }
  // The report, empty until the run has ended.
  static const std::string& ResultLine() { return s_result; }
  static void ClearResult() { s_result.clear(); }

 protected:
  void Update() override;

 private:
  void Finish();
  bool m_finished = false;
  float m_afterDeath = 0;
  static inline std::string s_result;
};

}  // namespace game
