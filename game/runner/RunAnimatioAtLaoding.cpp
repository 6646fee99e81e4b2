/*
 * Advances two flip-books once a frame and registers the component's fields. Both go through the
 * shared FlipBook::Step, which gets a texture list, a counter, a speed, the frame time and a
 * renderer.
 */
#include "game/runner/RunAnimatioAtLaoding.h"

#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MaterialCodec.h"

namespace game {

void RunAnimatioAtLaoding::Update() {
  const float dt = engine::Time::deltaTime();
  // The counters are separate fields of this component, so the two books can run at different
  // speeds without disturbing each other's place. Both take the same dt.
  FlipBook::Step(runTextures, textureSlideCounter, runAnimationSpeed, dt, playerMaterial.get());
  FlipBook::Step(dotTextures, dotTextureSlideCounter, dotAnimationSpeed, dt, dotMaterial.get());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunAnimatioAtLaodingTypes() {
  using C = RunAnimatioAtLaoding;
  engine::Register<C>("RunAnimatioAtLaoding", "Component")
      .Field("runTextures", &C::runTextures)
      .Field("dotTextures", &C::dotTextures)
      .Field("playerMaterial", &C::playerMaterial)
      .Field("dotMaterial", &C::dotMaterial)
      .Field("textureSlideCounter", &C::textureSlideCounter)
      .Field("dotTextureSlideCounter", &C::dotTextureSlideCounter)
      .Field("runAnimationSpeed", &C::runAnimationSpeed)
      .Field("dotAnimationSpeed", &C::dotAnimationSpeed);
}

}  // namespace game
