#include "engine/async/PromiseTimer.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times summed in binary fractions miss round durations by a hair (50 x 0.02 is
// 0.99999...); a microsecond of slack lands them on the intended update.
constexpr double kSlack = 1e-6;
}  // namespace

Promise<void> PromiseTimer::WaitFor(float seconds) {
  const double duration = seconds;
  return WaitUntil([duration](const TimeData& t) { return t.elapsedTime + kSlack >= duration; });
}

Promise<void> PromiseTimer::WaitUntil(Condition condition) {
  Wait w;
  w.condition = std::move(condition);
  w.startedAt = m_time;
  Promise<void> p = w.promise;
  m_waits.push_back(std::move(w));
  return p;
}

Promise<void> PromiseTimer::WaitWhile(Condition condition) {
  return WaitUntil([condition = std::move(condition)](const TimeData& t) { return !condition(t); });
}

void PromiseTimer::Update(float deltaTime) {
  m_time += deltaTime;
  // Waits made by a handler during this update are first tested in the next one.
  const size_t count = m_waits.size();
  const bool outer = !m_updating;
  m_updating = true;
  for (size_t i = 0; i < count && i < m_waits.size(); ++i) {
    if (m_waits[i].finished) continue;
    TimeData data;
    {
      Wait& w = m_waits[i];
      w.data.elapsedTime = static_cast<float>(m_time - w.startedAt);
      w.data.deltaTime = deltaTime;
      w.data.elapsedUpdates++;
      data = w.data;
    }
    bool done = false;
    Promise<void> promise = m_waits[i].promise;
    try {
      done = m_waits[i].condition(data);
    } catch (...) {
      m_waits[i].finished = true;
      promise.Reject(std::current_exception());
      continue;
    }
    if (done) {
      // Marked before resolving: handlers may add waits (the vector may grow).
      m_waits[i].finished = true;
      promise.Resolve();
    }
  }
  if (outer) {
    m_updating = false;
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [](const Wait& w) { return w.finished; }), m_waits.end());
  }
}

bool PromiseTimer::Cancel(const Promise<void>& wait) {
  for (auto& w : m_waits)
    if (!w.finished && w.promise.SameAs(wait)) {
      w.finished = true;
      Promise<void> p = w.promise;
      if (!m_updating)
        m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [](const Wait& x) { return x.finished; }), m_waits.end());
      p.Reject("cancelled");
      return true;
    }
  return false;
}

}  // namespace engine
