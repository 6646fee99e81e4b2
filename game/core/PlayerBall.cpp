#include "game/core/PlayerBall.h"

namespace game {

// Reflection of this file's types; the folder's list calls it. Registered so references
// to the ball are named in load errors; scenes name the concrete Ball.
void RegisterPlayerBallTypes() {
  engine::Register<PlayerBall>("PlayerBall", "BaseBehaviour");
}

}  // namespace game
