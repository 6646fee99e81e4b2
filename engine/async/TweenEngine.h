#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Service.h"
#include "engine/async/Easing.h"
#include "engine/async/Promise.h"
#include "engine/core/Object.h"

namespace engine {

class Runtime;

enum class LoopType { Restart, PingPong };

// What a tween drives: reads its start when the tween begins (after the delay) and
// writes the value for an eased progress (0 start, 1 end; Back and Elastic overshoot).
// The engine calls Begin and Apply only while the tween's target lives, so a driver may
// keep plain pointers into the target object.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  // Captures the start; returns the duration to use (speed-based moves compute theirs).
  virtual float Begin(float duration) { return duration; }
  virtual void Apply(float eased) = 0;
};

// One tween's settings and progress, shared by the engine and every Tween handle to it.
struct TweenEntry {
  // Read every tick: kept together at the front.
  bool playing = true;
  bool begun = false;
  bool completed = false;
  bool hasTarget = false;
  bool unscaled = false;
  bool fixedStep = false;  // advances with the fixed steps, not the frames
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // cycles in all; -1 endless
  int cycle = 0;
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;  // within the current cycle
  std::unique_ptr<TweenDriver> driver;
  Handle<Object> target;  // the tween stops silently once this is destroyed

  float delay = 0;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::optional<Promise<void>> completion;
};

// Runs every tween of one runtime, after Update, routines and timers. Tweens advance in
// the order they were made, so when two drive the same value the later one's write wins.
// A tween that moves something the simulation touches (a door panel) advances in each
// fixed step instead, after the step's routines, so the frame rate never shifts it.
class TweenEngine final : public Service {
 public:
  // The engine of the current runtime (a service of it), made on first use.
  static TweenEngine& Current();
  static TweenEngine* Existing();
  void AfterUpdate() override;
  void AfterFixedStep() override;

  void Add(std::shared_ptr<TweenEntry> entry);
  // Advances every playing tween; scaled and unscaled frame time.
  void Tick(float deltaTime, float unscaledDeltaTime);
  // Advances the fixed-step tweens by one step.
  void TickFixed(float stepTime);
  int playingCount() const;
  // Stops every tween on `target`; returns how many.
  int StopAll(const Object* target, bool complete);
  bool IsTweening(const Object* target) const;

  // Moves to the end (or the start, for a ping-pong with an even cycle count), raises
  // the completion. Also used by Tween::Stop(true).
  static void Complete(TweenEntry& e);

 private:
  static void Begin(TweenEntry& e);
  static void Call(const TweenEntry& e, const std::function<void()>& fn);
  static void Advance(TweenEntry& e, float step);
  void TickSome(bool fixedSteps, float deltaTime, float unscaledDeltaTime);
  std::vector<std::shared_ptr<TweenEntry>> m_tweens;
};

}  // namespace engine
