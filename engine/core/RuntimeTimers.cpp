// Named-method timers (Invoke, InvokeRepeating), due on the scaled clock.
#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/NamedMethods.h"

namespace engine {

// The method is looked up now, so a wrong name is logged at the call and adds no timer. An
// interval of zero or less is stored as 0, which marks a timer that fires once.
void Runtime::AddTimer(Component* owner, const std::string& method, double delay, double interval) {
  const NamedMethods* methods = NamedMethods::Current();
  if (!methods || !methods->Has(*owner, method)) {
    Log::Error("Trying to Invoke method: " + owner->TypeName() + "." + method + " couldn't be called.", owner);
    return;
  }
  // A repeat shorter than a tick still repeats, once a frame.
  const Ticks every = interval > 0 ? std::max<Ticks>(1, ToTicks(interval)) : 0;
  // A negative delay counts as none. With the clock at 2,000,000,000 ticks, a delay of 0.5 s falls
  // due at 2,500,000,000.
  m_timers.push_back(Timer{owner, method, m_time.timeTicks + ToTicks(std::max(0.0, delay)), every});
}

// Only marks the timers, since a method run by RunTimers may call this and erasing would shift the
// indices there. A null method cancels all of the owner's timers.
void Runtime::CancelTimers(const Component* owner, const std::string* method) {
  for (auto& t : m_timers)
    if (t.owner.get() == owner && (!method || t.method == *method)) t.cancelled = true;
}

bool Runtime::HasTimer(const Component* owner, const std::string& method) const {
  for (auto& t : m_timers)
    if (!t.cancelled && t.owner.get() == owner && t.method == method) return true;
  return false;
}

void Runtime::RunTimers() {
  // By index, as a called method may add timers and reallocate the vector. A timer added that way
  // is reached in this same pass and runs if already due.
  for (size_t i = 0; i < m_timers.size(); ++i) {
    if (m_timers[i].cancelled) continue;
    Component* c = m_timers[i].owner.get();
    if (!c) {
      m_timers[i].cancelled = true;
      continue;
    }
    if (m_time.timeTicks < m_timers[i].next) continue;
    const std::string method = m_timers[i].method;
    // Settled before the call, so a cancel from inside the method holds. The next time counts from
    // the due time, so lateness doesn't add up: due at 1.00 s, run at 1.02 s, every 0.5 s gives
    // 1.50 s.
    if (m_timers[i].interval > 0)
      m_timers[i].next += m_timers[i].interval;
    else
      m_timers[i].cancelled = true;
    const NamedMethods* methods = NamedMethods::Current();
    if (!methods) continue;
    try {
      methods->Call(*c, method);
    } catch (const std::exception& e) {
      Log::Error(method + " failed: " + e.what(), c);
    }
  }
}

void Runtime::RemoveFinishedTimers() {
  m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](auto& t) { return t.cancelled || !t.owner; }), m_timers.end());
}

}  // namespace engine
