#include "game/player/TiltController.h"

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
constexpr const char* kSensibilityKey = "tiltSensibility";


// Forward/backward and sideways tilt of the device, or the smoothed axes off the phone.
engine::Vec2 RawTilt() {
  if (engine::Platform::isMobile()) {
    const engine::Vec3 a = engine::Input::acceleration();
    return {a.x, a.y};
  }
  return {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
}
}  // namespace

float TiltController::verticalThreshold() const {
  if (!m_verticalThreshold) m_verticalThreshold = engine::PlayerPrefs::GetFloat(kThresholdKey, 0.f);
  return *m_verticalThreshold;
}

void TiltController::setVerticalThreshold(float value) {
  m_verticalThreshold = value;
  engine::PlayerPrefs::SetFloat(kThresholdKey, value);
  Publish(kThresholdKey, engine::FloatToJson(value));
}

float TiltController::tiltSensibility() const {
  if (!m_tiltSensibility) m_tiltSensibility = engine::PlayerPrefs::GetFloat(kSensibilityKey, 1.f);
  return *m_tiltSensibility;
}

void TiltController::setTiltSensibility(float value) {
  m_tiltSensibility = value;
  engine::PlayerPrefs::SetFloat(kSensibilityKey, value);
  Publish(kSensibilityKey, engine::FloatToJson(value));
}

void TiltController::Calibrate() { setVerticalThreshold(RawTilt().y); }

void TiltController::Start() {
  BallController::Start();
  if (!touchRegion) {
    engine::Log::Error("TiltController: o campo touchRegion não foi definido; não há como pular", this);
    return;
  }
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
  if (!canControl()) return;
  const engine::Vec2 raw = RawTilt();
  const float sensibility = tiltSensibility();
  float h = raw.x * sensibility;
  float v = (raw.y - verticalThreshold()) * sensibility;
  // Leaning forward past the dead zone counts twice; leaning back is never boosted.
  if (v > 0.1f) v *= 2.f;
  m_horizontalTilt = h;
  m_verticalTilt = v;
  ball->Move(h, v);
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
