#pragma once
#include <functional>
#include <vector>

#include "engine/async/Promise.h"

namespace engine {

// What a condition wait sees in each update: the time since the wait began and the delta
// of this update.
struct TimeData {
  float elapsedTime = 0;
  float deltaTime = 0;
  int elapsedUpdates = 0;
};

// Waits advanced explicitly by Update(deltaTime). A wait is first tested in the update
// after it was made (never inside the call that makes it), so the caller can still change
// state in the same frame. A condition that throws rejects its wait.
class PromiseTimer {
 public:
  using Condition = std::function<bool(const TimeData&)>;

  // Resolved in the first update at which `seconds` have elapsed (0 -> the next update).
  Promise<void> WaitFor(float seconds);
  // Resolved in the first update in which `condition` returns true.
  Promise<void> WaitUntil(Condition condition);
  // Resolved in the first update in which `condition` returns false.
  Promise<void> WaitWhile(Condition condition);

  void Update(float deltaTime);

  // Drops a pending wait, rejecting it with "cancelled"; false when it is not pending here.
  bool Cancel(const Promise<void>& wait);
  int pendingCount() const { return static_cast<int>(m_waits.size()); }

 private:
  struct Wait {
    Promise<void> promise;
    Condition condition;
    double startedAt = 0;
    TimeData data;
    bool finished = false;
  };
  double m_time = 0;
  std::vector<Wait> m_waits;
  bool m_updating = false;
};

}  // namespace engine
