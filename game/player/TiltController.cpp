/*
 * Turns device tilt or input axes into ball movement each frame: the raw reading is shaped by the
 * neutral tilt, sensitivity and dead zone, then passed to the ball. Those three settings are read
 * from the preferences on first use and held in the object, so a later change made straight in the
 * preferences is not seen by it. Jumping goes another way, through a pointer handler attached at
 * start and removed on destruction.
 */
#include "game/player/TiltController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/input/Input.h"
#include "game/player/Ball.h"
#include "game/player/CanvasEventExtension.h"
#include "game/util/ExposeAttribute.h"

namespace game {

namespace {
constexpr const char* kThresholdKey = "verticalThreshold";

// A value out of range is replaced by the fallback, not clamped: a stored sensitivity of 5 reads
// as 1, not 3.
float StoredInRange(const char* key, float fallback, float lo, float hi) {
  const float v = engine::PlayerPrefs::GetFloat(key, fallback);
  return std::isfinite(v) && v >= lo && v <= hi ? v : fallback;
}
}  // namespace

engine::Vec2 TiltController::RawTilt() {
  if (engine::Platform::isMobile()) {
    const engine::Vec3 a = engine::Input::acceleration();
    return {a.x, a.y};
  }
  return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
}

float TiltController::StoredSensibility() { return StoredInRange(kSensibilityKey, 1.f, kMinSensibility, kMaxSensibility); }
float TiltController::StoredDeadZone() { return StoredInRange(kDeadZoneKey, 0.f, 0.f, kMaxDeadZone); }

// The dead zone is measured on the length of both axes together, so it is round. Raw y 0.5 with
// threshold 0.2, sensitivity 2 and dead zone 0.2 gives 0.6, rescaled to 0.5, then doubled to 1.
engine::Vec2 TiltController::Shape(engine::Vec2 raw, float threshold, float sensibility, float deadZone) {
  engine::Vec2 v{raw.x * sensibility, (raw.y - threshold) * sensibility};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (deadZone > 0.f) {
    // Rescaled from the ring's edge, so the ball starts gently instead of with a jump.
    if (length <= deadZone) return {0.f, 0.f};
    // Length is above zero here, having passed the dead zone test. The dead zone must stay below 1
    // or the divisor reaches zero; the stored one is at most 0.5. A length of 1 stays 1.
    v *= (length - deadZone) / (length * (1.f - deadZone));
  }
  // Leaning forward past the dead zone counts twice; leaning back is never boosted.
  if (v.y > 0.1f) v.y *= 2.f;
  return v;
}

// The cache is mutable so that this const getter can fill it on the first call.
float TiltController::verticalThreshold() const {
  if (!m_verticalThreshold) m_verticalThreshold = engine::PlayerPrefs::GetFloat(kThresholdKey, 0.f);
  return *m_verticalThreshold;
}

// The cache is replaced along with the stored value, so the next update already steers with it.
void TiltController::setVerticalThreshold(float value) {
  m_verticalThreshold = value;
  engine::PlayerPrefs::SetFloat(kThresholdKey, value);
  Publish(kThresholdKey, engine::FloatToJson(value));
}

float TiltController::tiltSensibility() const {
  if (!m_tiltSensibility) m_tiltSensibility = StoredSensibility();
  return *m_tiltSensibility;
}

float TiltController::deadZone() const {
  if (!m_deadZone) m_deadZone = StoredDeadZone();
  return *m_deadZone;
}

void TiltController::setTiltSensibility(float value) {
  m_tiltSensibility = value;
  engine::PlayerPrefs::SetFloat(kSensibilityKey, value);
  Publish(kSensibilityKey, engine::FloatToJson(value));
}

// Takes the reading before sensitivity, because shaping subtracts the threshold before
// multiplying. Holding the device still afterwards gives a forward value of 0; sideways tilt has
// no neutral of its own.
void TiltController::Calibrate() { setVerticalThreshold(RawTilt().y); }

void TiltController::Start() {
  BallController::Start();
  if (!touchRegion) {
    engine::Log::Error("TiltController: o campo touchRegion não foi definido; não há como pular", this);
    return;
  }
  // Removal on destruction builds this same callback, cast included, so the two must be changed
  // together.
  CanvasEventExtension::AddHandler(touchRegion.get(), PointerEvents::OnPointerDown,
                                   PointerCallback(static_cast<BallController*>(this), &TiltController::TouchRegion_OnPointerDown));
  m_attached = true;
}

void TiltController::OnDestroy() {
  if (m_attached && touchRegion)
    CanvasEventExtension::RemoveHandler(touchRegion.get(), PointerEvents::OnPointerDown,
                                        PointerCallback(static_cast<BallController*>(this), &TiltController::TouchRegion_OnPointerDown));
  m_attached = false;
}

void TiltController::Update() {
  // Without control the ball gets no Move from here, and the reported tilts keep their last
  // values.
  if (!canControl()) return;
  const engine::Vec2 v = Shape(RawTilt(), verticalThreshold(), tiltSensibility(), deadZone());
  m_horizontalTilt = v.x;
  m_verticalTilt = v.y;
  ball->Move(v.x, v.y);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTiltControllerTypes() {
  engine::Register<TiltController>("TiltController", "BallController")
                 .Field("touchRegion", &TiltController::touchRegion, {.label = "Área de pulo"})
                 .Property("horizontalTilt", &TiltController::horizontalTilt, nullptr, ExposeAttribute())
                 .Property("verticalTilt", &TiltController::verticalTilt, nullptr, ExposeAttribute())
                 .Property("verticalThreshold", &TiltController::verticalThreshold, &TiltController::setVerticalThreshold,
                           ExposeAttribute())
                 .Property("tiltSensibility", &TiltController::tiltSensibility, &TiltController::setTiltSensibility,
                           ExposeAttribute())
                 .Command("Calibrate", &TiltController::Calibrate);
}

}  // namespace game
