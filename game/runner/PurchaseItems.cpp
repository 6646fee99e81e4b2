/*
 * Runs the weapon store: it shows the stored pick-up sizes and prices and handles the buy, back
 * and okay buttons. Update notes the name of the object under the pointer, changes the button
 * pictures on press and acts on release. Both purchases share Buy, which compares the coin total
 * with the price and then stores a larger pick-up and a higher price. PlayerController reads the
 * same count keys when a weapon is picked up, so the keys must match there.
 */
#include "game/runner/PurchaseItems.h"

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "game/runner/SoundController.h"
#include "engine/render/MaterialCodec.h"
#include "game/runner/Totalcoins.h"
#include "game/util/Picking.h"

namespace game {

using engine::Input;
using engine::PlayerPrefs;

namespace {
void SetText(const engine::Handle<engine::Text>& t, const std::string& s) {
  if (t) t->text = s;
}
// Without a Totalcoins object the total comes straight from the preferences, under the key that
// the HUD's BankCoins writes in the same case.
int CoinTotal() {
  if (Totalcoins* t = Totalcoins::Static()) return t->getCoinCount();
  return PlayerPrefs::GetInt(Totalcoins::kKey, 0);
}
}  // namespace

void PurchaseItems::Start() {
  engine::Log::Info("attached to " + gameObject()->name, this);
  Refresh();
  // Buy tests against these members, so they must be loaded before the first purchase; until then
  // they do not reflect the stored prices.
  kunaiCost = PlayerPrefs::GetInt("kunaiCost", kDefaultCost);
  shurikenCost = PlayerPrefs::GetInt("shurikenCost", kDefaultCost);
}

// Reads the preferences instead of the cost members, so Start can call it before those are loaded.
void PurchaseItems::Refresh() {
  SetText(kunaiCountTxt, "+" + std::to_string(PlayerPrefs::GetInt("kunaiCount", 2)));
  SetText(shurikenCountTxt, "+" + std::to_string(PlayerPrefs::GetInt("shurikenCount", 2)));
  SetText(kunaiCostTxt, std::to_string(PlayerPrefs::GetInt("kunaiCost", kDefaultCost)));
  SetText(shurikenCostTxt, std::to_string(PlayerPrefs::GetInt("shurikenCost", kDefaultCost)));
}

// Returns false and stores nothing when the total is below the price; a total equal to the price
// is enough. Otherwise the pick-up grows by 2 and the price doubles: a count of 2 at a price of
// 100 becomes 4 at 200. countDefault matters only until the key is first stored.
bool PurchaseItems::Buy(const char* countKey, int countDefault, const char* costKey, int& cost,
                        const engine::Handle<engine::Text>& countTxt, const engine::Handle<engine::Text>& costTxt) {
  if (CoinTotal() < cost) {
    engine::Log::Info("Display insufficient coins", this);
    if (insufficientCoins) insufficientCoins->SetActive(true);
    return false;
  }
  const int count = PlayerPrefs::GetInt(countKey, countDefault) + 2;
  PlayerPrefs::SetInt(countKey, count);
  SetText(countTxt, "+" + std::to_string(count));
  // cost refers to the caller's member, so the next purchase is tested against the doubled price
  // without reading the preferences again.
  cost *= 2;
  PlayerPrefs::SetInt(costKey, cost);
  SetText(costTxt, std::to_string(PlayerPrefs::GetInt(costKey, kDefaultCost)));
  if (auto* s = SoundController::Static()) s->playPickUp();
  return true;
}

bool PurchaseItems::BuyKunai() {
  const bool ok = Buy("kunaiCount", 2, "kunaiCost", kunaiCost, kunaiCountTxt, kunaiCostTxt);
  engine::Log::Info("kunai cost clicked", this);
  return ok;
}

bool PurchaseItems::BuyShuriken() {
  engine::Log::Info("shuriken cost clicked", this);
  return Buy("shurikenCount", 3, "shurikenCost", shurikenCost, shurikenCountTxt, shurikenCostTxt);
}

void PurchaseItems::Update() {
  // The name changes only on a hit; when the ray meets nothing it keeps the last object found.
  if (engine::Transform* hit = SceneQuery::Picking::PickObject(uiCam.get())) hitObjName = hit->gameObject()->name;
  if (Input::GetMouseButtonUp(0)) {
    if (hitObjName == "kunaiBUYButton") {
      FlipBook::Show(kunaiBuyRender, kunaiBuyTexture, 0);
      BuyKunai();
    } else if (hitObjName == "shurikenBUYButton") {
      FlipBook::Show(shurikenBuyRender, shurikenBuyTexture, 0);
      BuyShuriken();
    } else if (hitObjName == "BackBtn") {
      FlipBook::Show(backRender, backTexture, 0);
      if (storeMenu) engine::Tween::LocalMoveTo(storeMenu->transform(), {0.f, 0.f, 0.f}, 2.f);
      if (MainMenu) engine::Tween::LocalMoveTo(MainMenu->transform(), {0.f, 0.f, 0.f}, 2.f);
      // Hides the warning as well, so it does not stay up after the store is left.
      if (insufficientCoins) insufficientCoins->SetActive(false);
    } else if (hitObjName == "OkayBtn") {
      FlipBook::Show(okayRender, okayTexture, 0);
      if (storeMenu) storeMenu->SetActive(true);
      if (insufficientCoins) insufficientCoins->SetActive(false);
    }
  }
  // A press changes only the picture; the purchase itself waits for the release above.
  if (Input::GetMouseButtonDown(0)) {
    if (hitObjName == "kunaiBUYButton") FlipBook::Show(kunaiBuyRender, kunaiBuyTexture, 1);
    else if (hitObjName == "shurikenBUYButton") FlipBook::Show(shurikenBuyRender, shurikenBuyTexture, 1);
    else if (hitObjName == "BackBtn") FlipBook::Show(backRender, backTexture, 1);
    else if (hitObjName == "OkayBtn") FlipBook::Show(okayRender, okayTexture, 1);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPurchaseItemsTypes() {
  using C = PurchaseItems;
  // The two cost fields are registered, but Start replaces whatever they hold with the stored
  // prices.
  engine::Register<C>("PurchaseItems", "Component")
      .Field("uiCam", &C::uiCam)
      .Field("hitObjName", &C::hitObjName)
      .Field("storeMenu", &C::storeMenu)
      .Field("MainMenu", &C::MainMenu)
      .Field("insufficientCoins", &C::insufficientCoins)
      .Field("kunaiCost", &C::kunaiCost)
      .Field("shurikenCost", &C::shurikenCost)
      .Field("kunaiCountTxt", &C::kunaiCountTxt)
      .Field("shurikenCountTxt", &C::shurikenCountTxt)
      .Field("kunaiCostTxt", &C::kunaiCostTxt)
      .Field("shurikenCostTxt", &C::shurikenCostTxt)
      .Field("kunaiBuyRender", &C::kunaiBuyRender)
      .Field("shurikenBuyRender", &C::shurikenBuyRender)
      .Field("backRender", &C::backRender)
      .Field("okayRender", &C::okayRender)
      .Field("kunaiBuyTexture", &C::kunaiBuyTexture)
      .Field("shurikenBuyTexture", &C::shurikenBuyTexture)
      .Field("backTexture", &C::backTexture)
      .Field("okayTexture", &C::okayTexture);
}

}  // namespace game
