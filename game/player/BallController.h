#pragma once
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "game/core/BaseBehaviour.h"

namespace game {

class Ball;
class GameManager;

// Base of the control schemes: finds the ball and the level manager on the first frame
// and holds the gate every scheme obeys.
class BallController : public BaseBehaviour {
 public:
  engine::Handle<Ball> ball;
  engine::Handle<GameManager> gameManager;  // may be absent (then input always passes)

  // Input reaches the ball only while the level runs (or sits in a checkpoint) unpaused.
  bool canControl() const;

 protected:
  void Start() override;
  // The jump areas' press: a jump, if the gate is open.
  void TouchRegion_OnPointerDown(engine::PointerEventData& eventData);
};

}  // namespace game
