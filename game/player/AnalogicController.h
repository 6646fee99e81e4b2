#pragma once
#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/player/BallController.h"

namespace game {

// On-screen thumbstick: dragging the knob sets `axis` (the knob's offset from its rest
// position over `dragRange`); a press on the touch region jumps. An optional indicator
// under the knob points from the rest position toward the finger.
class AnalogicController : public BallController {
  TILTRUN_COMPONENT(AnalogicController)
 public:
  engine::Handle<engine::RectTransform> thumbstick;
  float dragRange = 100.f;  // screen pixels
  engine::Handle<engine::RectTransform> shadow;  // optional; its first child slides out
  float shadowRange = 5.4f;
  engine::Handle<engine::RectTransform> touchRegion;
  engine::Vec3 startPosition{0.f};  // the knob's rest position, taken on the first frame

  engine::Vec2 axis() const { return m_axis; }

  void Thumbstick_OnBeginDrag(engine::PointerEventData& eventData);
  void Thumbstick_OnDrag(engine::PointerEventData& eventData);
  void Thumbstick_OnEndDrag(engine::PointerEventData& eventData);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Attach(bool add);
  engine::Transform* ShadowPiece() const;
  void StopReturn();

  engine::Vec2 m_axis{0.f};
  bool m_attached = false;
  engine::Transient<engine::Tween> m_knobReturn, m_shadowReturn, m_pieceReturn;
};

}  // namespace game
