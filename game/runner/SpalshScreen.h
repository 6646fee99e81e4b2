#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

// The runner's splash: the logo grows in, a tap skips ahead, and after 2 s the runner's
// menu loads.
class SpalshScreen : public engine::Component {
  TILTRUN_COMPONENT(SpalshScreen)
 public:
  engine::Handle<engine::GameObject> logo;
  // Where the back key leads: a scene, or closing the program when empty.
  std::string exitScene;

  void loadMenuLevel();
  engine::Vec3 orignalScale() const { return m_orignalScale; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Vec3 m_orignalScale{1.f};
};

}  // namespace game
