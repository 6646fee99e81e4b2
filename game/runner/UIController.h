#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/FlipBook.h"

namespace game {

// The runner's menu: the root drops in from above, 3D buttons picked by a ray from the
// menu camera, and the credits and shop panels sliding in and out.
class UIController : public engine::Component {
  TILTRUN_COMPONENT(UIController)
 public:
  engine::Handle<engine::Camera> uiCam;
  std::string hitObjName;
  engine::Handle<engine::GameObject> ui, creditsDetails, purchaseItems;
  engine::Handle<engine::MeshRenderer> playRender, moreRender, reviewRender, exitRender, purchaseItemsRender,
      creditsDetailsRender, backRender, creditsBackBtnRender;
  TextureList playTexture, moreTexture, reviewTexture, exitTexture, purchaseItemsTexture, creditsDetailsTexture,
      backTexture, creditsBackBtnTexture;
  // Where Exit and the back key lead: a scene (the game the runner lives in), or
  // closing the program when empty.
  std::string exitScene;

  static constexpr float kMoveSeconds = 2.f;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void Act(const std::string& name);
  void Exit();
  void ShowNormal();
};

}  // namespace game
