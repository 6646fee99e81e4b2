#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {

using TextureList = std::vector<std::shared_ptr<engine::Texture>>;

// The runner's texture animations: a flip-book position in frames, and the 3D buttons'
// texture lists (0 normal, 1 pressed, 2 locked).
class FlipBook {
 public:
  // The frame shown at a position: the nearest whole frame, halves to the even one.
  static int FrameAt(float position);
  // One looping step: a position past the last frame goes back to 0, the frame at it is
  // shown on the renderer, then the position advances by speed x deltaTime. Returns the
  // frame shown (-1 with no textures).
  static int Step(const TextureList& textures, float& position, float speed, float deltaTime,
                  engine::MeshRenderer* renderer);
  // Shows textures[index] on the renderer's own material; nothing when either is missing.
  static void Show(engine::MeshRenderer* renderer, const TextureList& textures, int index);
  static void Show(const engine::Handle<engine::MeshRenderer>& renderer, const TextureList& textures, int index) {
    Show(renderer.get(), textures, index);
  }
};

}  // namespace game
