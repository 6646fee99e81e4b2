#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Easing.h"
#include "engine/async/Promise.h"
#include "engine/async/TweenEngine.h"
#include "engine/async/TweenPath.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class GameObject;
class Transform;

struct PathOptions {
  int resolution = 10;             // samples per segment for the constant-speed walk
  PathMode mode = PathMode::Full3D;
  bool local = false;              // points are local positions
  bool orientToPath = false;       // turn the object along the direction of travel
};

// Callbacks for the key/value front end, by key ("oncomplete", "onupdate", "onstart");
// "onupdate" gets the current value of a ValueTo, the others null.
using TweenCallbacks = std::map<std::string, std::function<void(const Value&)>>;

// A handle to a running tween. Tweens start on the next tween tick of the frame (after
// Update), capture their start then (after any delay) and advance with scaled time
// unless set to unscaled. Settings apply when made right after the tween:
//
//   Tween::MoveTo(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.25f)
//       .OnComplete([] { ... });
//   co_await Tween::ScaleTo(t, {2, 2, 2}, 1).WaitForCompletion();   // in a routine
//   Tween::FadeTo(img, getter, setter, 0, 0.3f).SetUnscaled().AsPromise().Then(...);
//
// An empty handle (a refused tween) does nothing and never plays.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenEntry> e) : m_e(std::move(e)) {}

  Tween& SetEase(Ease ease);
  Tween& SetEase(const std::string& name);  // unknown names are logged and ignored
  Tween& SetDelay(float seconds);
  // `count` cycles in all (1 once, -1 endless); PingPong plays every other cycle backwards.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled = true);
  // Advances with the fixed steps (scaled): for tweens that move colliders.
  Tween& SetFixedStep(bool fixedStep = true);
  Tween& OnStart(std::function<void()> fn);  // when it begins, after the delay
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);

  // Stops now; with `complete` the value jumps to its end and completion runs.
  void Stop(bool complete = false);
  bool IsPlaying() const { return m_e && m_e->playing; }
  bool completed() const { return m_e && m_e->completed; }
  bool valid() const { return m_e != nullptr; }
  float duration() const { return m_e ? m_e->duration : 0; }
  Ease ease() const { return m_e ? m_e->ease : Ease::Linear; }

  // `co_await tween.WaitForCompletion();` resumes once the tween no longer plays
  // (completed or stopped).
  detail::WaitAwaiter WaitForCompletion() const;
  // Resolves when the tween completes. A tween stopped without completing (or whose
  // target is destroyed) leaves it pending; an empty handle gives a rejected promise.
  Promise<void> AsPromise() const;

  // ---- the front end (default easing OutQuad)
  // A value from `from` to `to`, handed to `onValue` every tick; `owner` (optional) ends it
  // when destroyed.
  static Tween ValueTo(float from, float to, float duration, std::function<void(float)> onValue, const Object* owner = nullptr);
  static Tween ValueTo(Vec3 from, Vec3 to, float duration, std::function<void(const Vec3&)> onValue, const Object* owner = nullptr);
  // Anything with a colour: give its getter and setter (an image, a material, a light).
  static Tween ColorTo(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, Color to, float duration);
  // Only the alpha changes; red, green and blue are read again every tick.
  static Tween FadeTo(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float duration);
  static Tween MoveTo(Transform* t, Vec3 to, float duration);
  static Tween LocalMoveTo(Transform* t, Vec3 to, float duration);
  // One axis (0 x, 1 y, 2 z) only; the others stay free for anything else to change.
  static Tween MoveAxisTo(Transform* t, int axis, float to, float duration, bool local = false);
  static Tween MoveBy(Transform* t, Vec3 delta, float duration, bool local = false);
  // The axes whose bit is set in `axes` (1 x, 2 y, 4 z) move to those of `to`.
  static Tween MoveAxesTo(Transform* t, int axes, Vec3 to, float duration, bool local = false);
  // Duration = distance from the start / speed.
  static Tween MoveAtSpeed(Transform* t, Vec3 to, float speed, bool local = false);
  // Along a Catmull-Rom curve from the current position through `points`; one point is a
  // straight move.
  static Tween MovePath(Transform* t, std::vector<Vec3> points, float duration, PathOptions options = {});
  static Tween ScaleTo(Transform* t, Vec3 to, float duration);
  // Shakes the scale by `punch` with `vibrato` oscillations, `elasticity` (0..1) of the
  // swing going below the start, settling back at the start. Linear by default.
  static Tween PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // ---- the key/value front end (default easing OutExpo)
  // kinds: MoveTo, MoveBy (MoveAdd), ScaleTo, PunchScale, ValueTo, ColorTo, FadeTo.
  // keys: time, speed, delay, easetype, looptype ("none", "loop", "pingpong"), loops,
  // ignoretimescale, islocal, position, path, x, y, z, amount, scale, vibrato, elasticity,
  // from, to, color, alpha, resolution, pathmode, orienttopath, oncomplete,
  // oncompletetarget, oncompleteparams, onupdate, onstart.
  // "oncomplete" as text names a command on a component of the target (or of
  // "oncompletetarget", an object path); as a key of `callbacks`, that function.
  // A bad table is logged as an error naming the object and the key, and refused.
  static Tween FromTable(GameObject* target, const std::string& kind, const Value& args, const TweenCallbacks& callbacks = {});

  static int StopAll(const Object* target, bool complete = false);
  static bool IsTweening(const Object* target);
  static int playingCount();

 private:
  static Tween Start(std::unique_ptr<TweenDriver> driver, const Object* target, float duration, Ease ease);
  std::shared_ptr<TweenEntry> m_e;
};

}  // namespace engine
