#pragma once
#include <optional>

#include "engine/ui/RectTransform.h"
#include "game/player/BallController.h"

namespace game {

// Device tilt steers the ball (the smoothed axes stand in off the phone); a press on
// the touch region jumps. The neutral forward tilt and the sensitivity are preferences.
class TiltController : public BallController {
  TILTRUN_COMPONENT(TiltController)
 public:
  engine::Handle<engine::RectTransform> touchRegion;

  // The last values passed to Move.
  float horizontalTilt() const { return m_horizontalTilt; }
  float verticalTilt() const { return m_verticalTilt; }

  // Stored under "verticalThreshold" (default 0) and "tiltSensibility" (default 1); read
  // once, then cached. Writing stores and publishes.
  float verticalThreshold() const;
  void setVerticalThreshold(float value);
  float tiltSensibility() const;
  void setTiltSensibility(float value);

  // Stored under "tiltDeadZone" (default 0): how far the tilt, after the sensitivity,
  // must go before the ball moves. Read once, then cached.
  float deadZone() const;

  // Makes the current forward tilt the neutral one.
  void Calibrate();

  static constexpr const char* kSensibilityKey = "tiltSensibility";
  static constexpr const char* kDeadZoneKey = "tiltDeadZone";
  static constexpr float kMinSensibility = 0.25f, kMaxSensibility = 3.f, kMaxDeadZone = 0.5f;
  // The stored values, kept in range (a damaged value reads as the default).
  static float StoredSensibility();
  static float StoredDeadZone();
  // Forward/backward and sideways tilt of the device, or the smoothed axes off the phone.
  static engine::Vec2 RawTilt();
  // What the ball is given for a raw tilt: less the neutral forward tilt, times the
  // sensitivity, then nothing inside the dead zone and a smooth rise from its edge.
  static engine::Vec2 Shape(engine::Vec2 raw, float threshold, float sensibility, float deadZone);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float m_horizontalTilt = 0.f;
  float m_verticalTilt = 0.f;
  mutable std::optional<float> m_verticalThreshold;
  mutable std::optional<float> m_tiltSensibility;
  mutable std::optional<float> m_deadZone;
  bool m_attached = false;
};

}  // namespace game
