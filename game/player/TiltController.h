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

  // Makes the current forward tilt the neutral one.
  void Calibrate();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float m_horizontalTilt = 0.f;
  float m_verticalTilt = 0.f;
  mutable std::optional<float> m_verticalThreshold;
  mutable std::optional<float> m_tiltSensibility;
  bool m_attached = false;
};

}  // namespace game
