#pragma once
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// What the level flow needs of the player's ball, so the manager can place it, stop it
// for a retry, wait for its rewind and hear of its death without knowing how it rolls.
// game/player's Ball is the one implementation.
class PlayerBall : public BaseBehaviour {
 public:
  engine::Event<> onGetKilled;

  virtual engine::Rigidbody* m_Rigidbody() const = 0;
  // False while it glides back to the segment's start on a retry.
  virtual bool ready() const = 0;
};

}  // namespace game
