#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/FlipBook.h"

namespace game {

// The loading screen's two flip-books: the figure running and the dots.
class RunAnimatioAtLaoding : public engine::Component {
  TILTRUN_COMPONENT(RunAnimatioAtLaoding)
 public:
  TextureList runTextures, dotTextures;
  // The renderers whose materials show the frames.
  engine::Handle<engine::MeshRenderer> playerMaterial, dotMaterial;
  float textureSlideCounter = 0, dotTextureSlideCounter = 0;
  float runAnimationSpeed = 12, dotAnimationSpeed = 4;

 protected:
  void Update() override;
};

}  // namespace game
