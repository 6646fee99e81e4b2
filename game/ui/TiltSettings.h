#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/BaseBehaviour.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

// The phone's tilt rows in the settings: the sensitivity and the dead zone, stored where
// the tilt steering reads them, and a live preview: a dot that moves with the phone's
// tilt (times the sensitivity) over a disc the size of the dead zone, lit once it is out
// of the disc, where the ball would roll.
class TiltSettings : public BaseBehaviour {
  TILTRUN_COMPONENT(TiltSettings)
 public:
  engine::Handle<engine::RectTransform> dot;
  engine::Handle<engine::RectTransform> deadZoneDisc;
  engine::Handle<engine::Image> dotImage;  // optional
  float radius = 40.f;  // the preview's radius, canvas units
  float reach = 0.5f;   // the tilt (times the sensitivity) that puts the dot on its edge
  engine::Color idleColor{0.66f, 0.72f, 0.8f, 1.f};
  engine::Color rollingColor{0.24f, 0.61f, 0.91f, 1.f};

  float sensitivity() const;
  void setSensitivity(float value);  // stores (kept in range) and publishes
  float deadZone() const;
  void setDeadZone(float value);  // stores (kept in range) and publishes
  // The dot's place in the preview for the current tilt, and whether the ball would roll.
  engine::Vec2 dotPosition() const { return m_dotPosition; }
  bool rolling() const { return m_rolling; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vec2 m_dotPosition{0.f};
  bool m_rolling = false;
};

}  // namespace game
