/*
 * Takes each tween through its delay, start, cycles and completion, once per frame or once per
 * fixed step. Both ticks go through TickSome, which walks one list, lets Advance move the entries
 * whose fixedStep matches, and then drops the stopped ones. Callbacks run in the middle of that
 * walk and may add or stop tweens, so stopping just clears the playing flag and the list shrinks
 * at the end of a tick.
 */
#include "engine/async/TweenEngine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {


TweenEngine* TweenEngine::Existing() {
  return Runtime::Exists() ? Runtime::Get().services().Find<TweenEngine>() : nullptr;
}

TweenEngine& TweenEngine::Current() { return Runtime::Get().services().Add<TweenEngine>(); }

void TweenEngine::AfterUpdate() {
  const auto& t = Runtime::Get().time();
  Tick(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));
}

void TweenEngine::Add(std::shared_ptr<TweenEntry> entry) { m_tweens.push_back(std::move(entry)); }

void TweenEngine::Call(const TweenEntry& e, const std::function<void()>& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& ex) {
    Log::Error(std::string("Tween callback failed: ") + ex.what(), e.hasTarget ? e.target.get() : nullptr);
  } catch (...) {
    Log::Error("Tween callback failed", e.hasTarget ? e.target.get() : nullptr);
  }
}

void TweenEngine::Begin(TweenEntry& e) {
  if (e.begun) return;
  e.begun = true;
  e.duration = e.driver ? e.driver->Begin(e.duration) : e.duration;
  Call(e, e.onStart);
}

void TweenEngine::Complete(TweenEntry& e) {
  if (!e.playing) return;
  if (e.hasTarget && !e.target.get()) {
    e.playing = false;  // nothing left to complete on
    return;
  }
  // A tween completed during its delay has not begun yet, so its driver captures the start here
  // and onStart still runs before the end value is written.
  Begin(e);
  // Cleared before the callbacks run, so a callback that completes this tween again returns at the
  // first check.
  e.playing = false;
  e.completed = true;
  // Two ping-pong cycles go there and back, so loops = 2 ends at 0 and loops = 3 at 1. The end
  // value bypasses the easing curve.
  const bool endsAtStart = e.loopType == LoopType::PingPong && e.loops > 0 && e.loops % 2 == 0;
  if (e.driver) e.driver->Apply(endsAtStart ? 0.f : 1.f);
  Call(e, e.onUpdate);
  Call(e, e.onComplete);
  if (e.completion) e.completion->Resolve();
}

void TweenEngine::Advance(TweenEntry& e, float step) {
  if (e.delayLeft > 0) {
    e.delayLeft -= step;
    if (e.delayLeft > 0) return;
    // Time beyond the delay counts towards the tween: 0.01 left and a step of 0.03 give 0.02 to
    // advance.
    step = -e.delayLeft;
    e.delayLeft = 0;
  }
  Begin(e);
  // Zero or NaN would break the loop and the division below, so such a tween completes at once,
  // even an endless one.
  if (!(e.duration > 0)) {
    Complete(e);
    return;
  }
  e.elapsed += step;
  // A long step can cross several cycles: with duration 0.5, an elapsed 1.2 becomes 0.2 in cycle
  // 2. A loops value of zero or less never meets the completion test.
  while (e.elapsed >= e.duration) {
    if (e.loops > 0 && e.cycle + 1 >= e.loops) {
      Complete(e);
      return;
    }
    e.elapsed -= e.duration;
    e.cycle++;
  }
  float t = e.elapsed / e.duration;
  if (e.loopType == LoopType::PingPong && (e.cycle & 1)) t = 1 - t;
  if (e.driver) e.driver->Apply(Easing::Evaluate(e.ease, t));
  if (e.onUpdate) Call(e, e.onUpdate);
}

void TweenEngine::AfterFixedStep() {
  TickFixed(static_cast<float>(Runtime::Get().time().deltaTime));
}

void TweenEngine::TickFixed(float stepTime) { TickSome(true, stepTime, stepTime); }

void TweenEngine::Tick(float deltaTime, float unscaledDeltaTime) { TickSome(false, deltaTime, unscaledDeltaTime); }

void TweenEngine::TickSome(bool fixedSteps, float deltaTime, float unscaledDeltaTime) {
  bool anyStopped = false;
  // Tweens made by callbacks during this tick start with the next one.
  const size_t count = m_tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // Refers to the entry itself, not to its slot in the list, so it survives a reallocation when
    // a callback adds a tween.
    TweenEntry& e = *m_tweens[i];
    if (e.playing && e.fixedStep == fixedSteps) {
      if (e.hasTarget && !e.target.get())
        e.playing = false;  // the target is gone: stop without a word
      else
        Advance(e, e.unscaled ? unscaledDeltaTime : deltaTime);
    }
    anyStopped = anyStopped || !e.playing;
  }
  if (!anyStopped) return;
  m_tweens.erase(std::remove_if(m_tweens.begin(), m_tweens.end(),
                                [](const std::shared_ptr<TweenEntry>& e) {
                                  if (e->playing) return false;
                                  e->driver.reset();  // lets go of targets and callbacks' captures
                                  e->onStart = nullptr;
                                  e->onUpdate = nullptr;
                                  e->onComplete = nullptr;
                                  return true;
                                }),
                 m_tweens.end());
}

int TweenEngine::playingCount() const {
  return static_cast<int>(std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& e) { return e->playing; }));
}

int TweenEngine::StopAll(const Object* target, bool complete) {
  int n = 0;
  const size_t count = m_tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // The copied pointer and the index loop keep this valid while completion callbacks add tweens.
    // Stopped entries stay listed until the next tick.
    auto e = m_tweens[i];
    if (!e->playing || !e->hasTarget || e->target.get() != target) continue;
    ++n;
    if (complete)
      Complete(*e);
    else
      e->playing = false;
  }
  return n;
}

bool TweenEngine::IsTweening(const Object* target) const {
  for (const auto& e : m_tweens)
    if (e->playing && e->hasTarget && e->target.get() == target) return true;
  return false;
}

}  // namespace engine
