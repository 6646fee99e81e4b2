/*
 * Plays a list of textures on a renderer; the caller owns the position and passes it back in for
 * each step.
 */
#include "game/runner/FlipBook.h"

#include <cmath>

#include "engine/render/Material.h"

namespace game {

// Halves round to the even frame by default: 0.5 gives 0, 1.5 gives 2.
int FlipBook::FrameAt(float position) { return static_cast<int>(std::nearbyint(position)); }

int FlipBook::Step(const TextureList& textures, float& position, float speed, float deltaTime,
                   engine::MeshRenderer* renderer) {
  if (textures.empty()) return -1;
  // With three textures, 2.1 restarts at 0, dropping the excess.
  if (position > static_cast<float>(textures.size() - 1)) position = 0;
  const int frame = FrameAt(position);
  Show(renderer, textures, frame);
  position += speed * deltaTime;
  return frame;
}

void FlipBook::Show(engine::MeshRenderer* renderer, const TextureList& textures, int index) {
  if (!renderer || index < 0 || index >= static_cast<int>(textures.size()) || !textures[index]) return;
  auto m = renderer->material();
  if (m && m->mainTexture() != textures[index]) m->setMainTexture(textures[index]);
}

}  // namespace game
