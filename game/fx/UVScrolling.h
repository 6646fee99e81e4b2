#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Slides a texture across the renderer's own material number `materialIndex`: the
// offset of `textureName` grows by `uvAnimationRate` a second, after every Update (it
// keeps growing while the renderer is off, and is never wrapped).
class UVScrolling : public engine::Component {
  TILTRUN_COMPONENT(UVScrolling)
 public:
  int materialIndex = 0;
  engine::Vec2 uvAnimationRate{1.f, 0.f};
  std::string textureName = "_MainTex";

  engine::Vec2 uvOffset() const { return m_uvOffset; }

 protected:
  void LateUpdate() override;

 private:
  engine::Vec2 m_uvOffset{0.f};
};

}  // namespace game
