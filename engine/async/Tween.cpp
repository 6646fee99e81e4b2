/*
 * Animates values, colours and transforms by feeding eased progress to small driver objects. A
 * factory checks its arguments, builds a driver and passes it to Start, which wraps it in a shared
 * entry and registers that with the engine. The returned handle points at the same entry, so
 * settings chained after the factory call still reach the running tween. Drivers read their
 * starting state in Begin, which also returns the duration to play, and write a blend of start and
 * goal in Apply, so Begin has to come first.
 */
#include "engine/async/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// `Arg` is how the callback takes the value (float by value, vectors by reference).
template <class V, class Arg>
class ValueDriver final : public TweenDriver {
 public:
  ValueDriver(V from, V to, std::function<void(Arg)> fn) : m_from(from), m_to(to), m_fn(std::move(fn)) {}
  // Progress is not clamped, so curves that overshoot carry through to the callback: from 10 to 20
  // with e = 1.1 gives 21. An empty callback is skipped.
  void Apply(float e) override {
    if (m_fn) m_fn(m_from + (m_to - m_from) * e);
  }

 private:
  V m_from, m_to;
  std::function<void(Arg)> m_fn;
};

class ColorDriver final : public TweenDriver {
 public:
  ColorDriver(std::function<Color()> get, std::function<void(const Color&)> set, Color to, bool alphaOnly)
      : m_get(std::move(get)), m_set(std::move(set)), m_to(to), m_alphaOnly(alphaOnly) {}
  float Begin(float duration) override {
    // Read here and not in the constructor, so a colour change made between creation and Begin is
    // picked up as the start.
    m_from = m_get();
    return duration;
  }
  void Apply(float e) override {
    if (m_alphaOnly) {
      // Rereads the live colour and replaces alpha alone, so red, green and blue written by other
      // code during a fade survive.
      Color c = m_get();
      c.a = m_from.a + (m_to.a - m_from.a) * e;
      m_set(c);
    } else {
      m_set(m_from + (m_to - m_from) * e);
    }
  }

 private:
  std::function<Color()> m_get;
  std::function<void(const Color&)> m_set;
  Color m_from{0.f}, m_to;
  bool m_alphaOnly;
};

// To and Speed treat the value as a destination, By as an offset from the position found in Begin.
// Speed also works out its own duration.
enum class MoveKind { To, By, Speed };
constexpr int kAllAxes = 7;

class MoveDriver final : public TweenDriver {
 public:
  MoveDriver(Transform* t, Vec3 value, MoveKind kind, bool local, int axes, float speed = 0)
      : m_t(t), m_value(value), m_kind(kind), m_local(local), m_axes(axes), m_speed(speed) {}
  float Begin(float duration) override {
    Transform* t = m_t;
    if (!t) return duration;
    m_from = Read(t);
    m_to = m_from;
    // Undriven axes keep goal equal to start, so they add nothing to the distance measured for
    // Speed. With mask 2 only y gets a new goal.
    for (int i = 0; i < 3; ++i)
      if (m_axes & (1 << i)) m_to[i] = m_kind == MoveKind::By ? m_from[i] + m_value[i] : m_value[i];
    // Distance over speed: 10 units at speed 4 take 2.5 seconds. A zero or negative speed gives
    // duration 0 instead of dividing by it.
    if (m_kind == MoveKind::Speed) return m_speed > 0 ? glm::length(m_to - m_from) / m_speed : 0.f;
    return duration;
  }
  void Apply(float e) override {
    Transform* t = m_t;
    if (!t) return;
    const Vec3 p = m_from + (m_to - m_from) * e;
    if (m_axes == kAllAxes) {
      Write(t, p);
    } else {
      // Only the driven axes: another tween or script may own the others.
      Vec3 now = Read(t);
      for (int i = 0; i < 3; ++i)
        if (m_axes & (1 << i)) now[i] = p[i];
      Write(t, now);
    }
  }

 private:
  Vec3 Read(Transform* t) const { return m_local ? t->localPosition() : t->position(); }
  // Must use the same space as Read, since start, goal and the undriven axes all come from there.
  void Write(Transform* t, const Vec3& p) const {
    if (m_local)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
  }
  Transform* m_t;  // alive whenever the engine calls: it checks the target first
  Vec3 m_value;
  MoveKind m_kind;
  bool m_local;
  int m_axes;  // bit i: axis i is driven
  float m_speed;
  Vec3 m_from{0.f}, m_to{0.f};
};

class PathDriver final : public TweenDriver {
 public:
  PathDriver(Transform* t, std::vector<Vec3> points, PathOptions o) : m_t(t), m_points(std::move(points)), m_o(o) {}
  float Begin(float duration) override {
    Transform* t = m_t;
    if (!t) return duration;
    std::vector<Vec3> all;
    all.reserve(m_points.size() + 1);
    // The current position becomes the first path point, so the motion starts where the transform
    // stands and a single given point still makes a two-point path.
    all.push_back(m_o.local ? t->localPosition() : t->position());
    all.insert(all.end(), m_points.begin(), m_points.end());
    m_path = TweenPath(std::move(all), m_o.resolution);
    return duration;
  }
  void Apply(float e) override {
    Transform* t = m_t;
    if (!t) return;
    const Vec3 p = m_path.PointAt(e);
    if (m_o.local)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
    if (m_o.orientToPath) Orient(t, m_path.DirectionAt(e));
  }

 private:
  void Orient(Transform* t, Vec3 dir) const {
    // A local path yields directions in the parent's space, while the rotation set below is a
    // world one. Without a parent the two spaces are the same.
    if (m_o.local && t->parent()) dir = t->parent()->TransformDirection(dir);
    switch (m_o.mode) {
      case PathMode::Full3D:
        // A direction of almost no length points nowhere, so the previous rotation is kept. The
        // other modes guard against this too.
        if (glm::length(dir) > 1e-6f) t->setRotation(LookRotation(dir));
        break;
      case PathMode::TopDown2D:
        // Dropping the height keeps the object upright on sloping paths. The flattened vector is
        // shorter than before, hence the normalize below.
        dir.y = 0;
        if (glm::length(dir) > 1e-6f) t->setRotation(LookRotation(glm::normalize(dir)));
        break;
      case PathMode::Sideways2D:
        // Turns about z only, with the local x axis leading: direction (1, 0) gives 0 degrees and
        // (0, 1) gives 90.
        if (std::abs(dir.x) + std::abs(dir.y) > 1e-6f)
          t->setRotation(EulerToQuat({0.f, 0.f, std::atan2(dir.y, dir.x) * 180.f / kPi}));
        break;
    }
  }
  Transform* m_t;  // alive whenever the engine calls: it checks the target first
  std::vector<Vec3> m_points;
  PathOptions m_o;
  TweenPath m_path;
};

class ScaleDriver final : public TweenDriver {
 public:
  ScaleDriver(Transform* t, Vec3 to) : m_t(t), m_to(to) {}
  float Begin(float duration) override {
    if (Transform* t = m_t) m_from = t->localScale();
    return duration;
  }
  void Apply(float e) override {
    if (Transform* t = m_t) t->setLocalScale(m_from + (m_to - m_from) * e);
  }

 private:
  Transform* m_t;  // alive whenever the engine calls: it checks the target first
  Vec3 m_to, m_from{1.f};
};

class PunchDriver final : public TweenDriver {
 public:
  // At least one half-swing is kept, and elasticity is held in 0 to 1: 0 removes the swings below
  // the start scale, 1 leaves them at full size.
  PunchDriver(Transform* t, Vec3 punch, int vibrato, float elasticity)
      : m_t(t), m_punch(punch), m_vibrato(std::max(1, vibrato)), m_elasticity(std::clamp(elasticity, 0.f, 1.f)) {}
  float Begin(float duration) override {
    if (Transform* t = m_t) m_start = t->localScale();
    return duration;
  }
  void Apply(float e) override {
    Transform* t = m_t;
    if (!t) return;
    // Both ends write the exact start scale, so no rounding residue is left behind and repeated
    // punches don't drift.
    if (e <= 0 || e >= 1) {
      t->setLocalScale(m_start);
      return;
    }
    // Half-swings that shrink to nothing at the end; swings below the start are scaled
    // by the elasticity.
    float s = std::sin(kPi * static_cast<float>(m_vibrato) * e);
    if (s < 0) s *= m_elasticity;
    // With punch 0.5, vibrato 2 and elasticity 0.5, e = 0.25 adds 1 * 0.75 * 0.5 = 0.375, and e =
    // 0.75 adds -0.5 * 0.25 * 0.5 = -0.0625.
    t->setLocalScale(m_start + m_punch * (s * (1 - e)));
  }

 private:
  Transform* m_t;  // alive whenever the engine calls: it checks the target first
  Vec3 m_punch;
  int m_vibrato;
  float m_elasticity;
  Vec3 m_start{1.f};
};
}  // namespace

// ---------------------------------------------------------------- settings

Tween& Tween::SetEase(Ease ease) {
  // An empty handle ignores settings, here and in the setters below, so a chain on a refused tween
  // does no harm.
  if (m_e) m_e->ease = ease;
  return *this;
}
Tween& Tween::SetEase(const std::string& name) {
  Ease e;
  // An unknown name leaves the current curve in place and is logged against the target, if there
  // is one.
  if (Easing::Parse(name, e))
    SetEase(e);
  else
    Log::Error("Unknown easing curve '" + name + "'", m_e && m_e->hasTarget ? m_e->target.get() : nullptr);
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  // Once the tween has begun, the delay can't be changed and the call does nothing. Before that, a
  // new call restarts the countdown from the full delay; negative values count as 0.
  if (m_e && !m_e->begun) {
    m_e->delay = std::max(0.f, seconds);
    m_e->delayLeft = m_e->delay;
  }
  return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
  if (m_e) {
    // Any negative count is stored as -1 and 0 is raised to 1, so -5 becomes -1 while 3 stays 3.
    m_e->loops = count < 0 ? -1 : std::max(1, count);
    m_e->loopType = type;
  }
  return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
  if (m_e) m_e->unscaled = unscaled;
  return *this;
}
Tween& Tween::SetFixedStep(bool fixedStep) {
  if (m_e) m_e->fixedStep = fixedStep;
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (m_e) m_e->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  if (m_e) m_e->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (m_e) m_e->onComplete = std::move(fn);
  return *this;
}

void Tween::Stop(bool complete) {
  // A tween that is no longer playing is left alone, so a repeated Stop can't complete it again.
  if (!m_e || !m_e->playing) return;
  if (complete)
    TweenEngine::Complete(*m_e);  // a dead target just stops
  else
    m_e->playing = false;
}

detail::WaitAwaiter Tween::WaitForCompletion() const {
  // The lambda holds the shared entry and not this handle, so the handle may go away during the
  // wait. The wait ends on a plain stop as well as on completion, and the condition is already
  // true for an empty handle.
  auto e = m_e;
  return WaitUntil([e] { return !e || !e->playing; });
}

Promise<void> Tween::AsPromise() const {
  if (!m_e) return Promise<void>::Rejected("no tween to wait for");
  // The promise is made on first request, and later calls return copies sharing its state. If the
  // tween has already completed, it is resolved right here, so late callers don't wait for an
  // event that has passed.
  if (!m_e->completion) {
    m_e->completion.emplace();
    if (m_e->completed) m_e->completion->Resolve();
  }
  return *m_e->completion;
}

// ---------------------------------------------------------------- factories

Tween Tween::Start(std::unique_ptr<TweenDriver> driver, const Object* target, float duration, Ease ease) {
  auto e = std::make_shared<TweenEntry>();
  e->driver = std::move(driver);
  // hasTarget is stored apart from the target, so a tween made without an owner can be told from
  // one whose owner has died.
  if (target) {
    e->target = const_cast<Object*>(target);
    e->hasTarget = true;
  }
  e->duration = std::max(0.f, duration);
  e->ease = ease;
  TweenEngine::Current().Add(e);
  return Tween(std::move(e));
}

namespace {
// Transform tweens are tied to the owning game object, not to the transform, so that object is the
// target to pass to StopAll or IsTweening.
const Object* OwnerOf(Transform* t) { return t ? static_cast<const Object*>(t->gameObject()) : nullptr; }
// Reports the problem and returns an empty handle, on which the chained setters do nothing.
Tween Refused(const char* what) {
  Log::Error(std::string(what) + ": no transform to move");
  return Tween();
}
}  // namespace

Tween Tween::ValueTo(float from, float to, float duration, std::function<void(float)> onValue, const Object* owner) {
  return Start(std::make_unique<ValueDriver<float, float>>(from, to, std::move(onValue)), owner, duration, Ease::OutQuad);
}
Tween Tween::ValueTo(Vec3 from, Vec3 to, float duration, std::function<void(const Vec3&)> onValue, const Object* owner) {
  return Start(std::make_unique<ValueDriver<Vec3, const Vec3&>>(from, to, std::move(onValue)), owner, duration, Ease::OutQuad);
}
Tween Tween::ColorTo(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, Color to, float duration) {
  // The driver calls both functions without checking them, and calling an empty std::function
  // throws, so they are refused here.
  if (!get || !set) {
    Log::Error("ColorTo needs a colour getter and setter", owner);
    return Tween();
  }
  return Start(std::make_unique<ColorDriver>(std::move(get), std::move(set), to, false), owner, duration, Ease::OutQuad);
}
Tween Tween::FadeTo(const Object* owner, std::function<Color()> get, std::function<void(const Color&)> set, float alpha, float duration) {
  if (!get || !set) {
    Log::Error("FadeTo needs a colour getter and setter", owner);
    return Tween();
  }
  // Only the alpha of this goal colour is used; the zeros for red, green and blue are never
  // written.
  return Start(std::make_unique<ColorDriver>(std::move(get), std::move(set), Color(0.f, 0.f, 0.f, alpha), true), owner, duration,
               Ease::OutQuad);
}
Tween Tween::MoveTo(Transform* t, Vec3 to, float duration) {
  if (!t) return Refused("MoveTo");
  return Start(std::make_unique<MoveDriver>(t, to, MoveKind::To, false, kAllAxes), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::LocalMoveTo(Transform* t, Vec3 to, float duration) {
  if (!t) return Refused("LocalMoveTo");
  return Start(std::make_unique<MoveDriver>(t, to, MoveKind::To, true, kAllAxes), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::MoveAxisTo(Transform* t, int axis, float to, float duration, bool local) {
  if (!t) return Refused("MoveAxisTo");
  if (axis < 0 || axis > 2) {
    Log::Error("MoveAxisTo: axis " + std::to_string(axis) + " is not 0 (x), 1 (y) or 2 (z)", t);
    return Tween();
  }
  Vec3 v(0.f);
  // Only the chosen component matters, because the mask 1 << axis hides the other two: axis 2
  // gives mask 4, so z alone moves.
  v[axis] = to;
  return Start(std::make_unique<MoveDriver>(t, v, MoveKind::To, local, 1 << axis), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::MoveBy(Transform* t, Vec3 delta, float duration, bool local) {
  if (!t) return Refused("MoveBy");
  return Start(std::make_unique<MoveDriver>(t, delta, MoveKind::By, local, kAllAxes), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::MoveAxesTo(Transform* t, int axes, Vec3 to, float duration, bool local) {
  if (!t) return Refused("MoveAxesTo");
  // Bits above the three axes are dropped, so a full mask still compares equal to kAllAxes in
  // Apply. A mask of 5 drives x and z.
  axes &= kAllAxes;
  return Start(std::make_unique<MoveDriver>(t, to, MoveKind::To, local, axes), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::MoveAtSpeed(Transform* t, Vec3 to, float speed, bool local) {
  if (!t) return Refused("MoveAtSpeed");
  // The 0 is a placeholder: the driver's Begin returns the real duration, once the starting point
  // and so the distance are known.
  return Start(std::make_unique<MoveDriver>(t, to, MoveKind::Speed, local, kAllAxes, speed), OwnerOf(t), 0, Ease::OutQuad);
}
Tween Tween::MovePath(Transform* t, std::vector<Vec3> points, float duration, PathOptions options) {
  if (!t) return Refused("MovePath");
  if (points.empty()) {
    Log::Error("MovePath: the path has no points", t);
    return Tween();
  }
  return Start(std::make_unique<PathDriver>(t, std::move(points), options), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::ScaleTo(Transform* t, Vec3 to, float duration) {
  if (!t) return Refused("ScaleTo");
  return Start(std::make_unique<ScaleDriver>(t, to), OwnerOf(t), duration, Ease::OutQuad);
}
Tween Tween::PunchScale(Transform* t, Vec3 punch, float duration, int vibrato, float elasticity) {
  if (!t) return Refused("PunchScale");
  // Linear, unlike the other factories, because the driver shapes its own swing and decay; another
  // curve would space the swings unevenly.
  return Start(std::make_unique<PunchDriver>(t, punch, vibrato, elasticity), OwnerOf(t), duration, Ease::Linear);
}

int Tween::StopAll(const Object* target, bool complete) {
  // The engine may not exist yet, in which case nothing can be playing and the answer is 0. A null
  // target also matches nothing, so it can't stop tweens that have no owner.
  TweenEngine* te = TweenEngine::Existing();
  return te && target ? te->StopAll(target, complete) : 0;
}
bool Tween::IsTweening(const Object* target) {
  TweenEngine* te = TweenEngine::Existing();
  return te && target && te->IsTweening(target);
}
int Tween::playingCount() {
  TweenEngine* te = TweenEngine::Existing();
  return te ? te->playingCount() : 0;
}

}  // namespace engine
