#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/runner/FlipBook.h"

namespace game {

// The runner's weapon shop: buying raises how many kunai or shuriken a pick-up gives.
// A purchase needs the price in the coin total but does not spend it; each doubles the
// price.
class PurchaseItems : public engine::Component {
  TILTRUN_COMPONENT(PurchaseItems)
 public:
  engine::Handle<engine::Camera> uiCam;
  std::string hitObjName;
  engine::Handle<engine::GameObject> storeMenu, MainMenu, insufficientCoins;
  int kunaiCost = 200;
  int shurikenCost = 100;
  engine::Handle<engine::Text> kunaiCountTxt, shurikenCountTxt, kunaiCostTxt, shurikenCostTxt;
  engine::Handle<engine::MeshRenderer> kunaiBuyRender, shurikenBuyRender, backRender, okayRender;
  TextureList kunaiBuyTexture, shurikenBuyTexture, backTexture, okayTexture;

  static constexpr int kDefaultCost = 200;

  // The purchase itself, as the release on a buy button does it; false when the total is
  // below the price.
  bool BuyKunai();
  bool BuyShuriken();

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Buy(const char* countKey, int countDefault, const char* costKey, int& cost,
           const engine::Handle<engine::Text>& countTxt, const engine::Handle<engine::Text>& costTxt);
  void Refresh();
};

}  // namespace game
