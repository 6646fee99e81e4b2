#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace game {

// The loading screen's spinning icon; it brings in the level "free" once that is ready.
class load : public engine::Component {
  TILTRUN_COMPONENT(load)
 public:
  float rotationSpeed = 250;  // degrees a second about the local y axis
  // The screen stays at least this long (game seconds), so its animation is seen.
  float minimumSeconds = 1.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::shared_ptr<engine::AsyncOperation> m_op;
  float m_shown = 0;
};

}  // namespace game
