#include "game/runner/Totalcoins.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"

namespace game {

using engine::PlayerPrefs;

void Totalcoins::Start() {
  m_n = PlayerPrefs::GetInt(kKey, 0);
  s_static = this;
  UpdateCoins();
}

void Totalcoins::OnDestroy() {
  if (s_static.get() == this) s_static = nullptr;
}

void Totalcoins::UpdateCoins() {
  if (totalCoinsTxt) totalCoinsTxt->text = std::to_string(PlayerPrefs::GetInt(kKey, 0));
}

int Totalcoins::getCoinCount() const { return PlayerPrefs::GetInt(kKey, 0); }

void Totalcoins::InGameFinalCoins() {
  PlayerPrefs::SetInt(kKey, m_n);
  UpdateCoins();
}

void Totalcoins::AddRunCoins(int coins) {
  m_n = PlayerPrefs::GetInt(kKey, 0) + coins;
  InGameFinalCoins();
}

void Totalcoins::DeleteRunnerKeys() {
  for (const char* k : kRunnerKeys) PlayerPrefs::DeleteKey(k);
}

void Totalcoins::Update() {
  // Q starts the runner afresh. Only its own keys go: the ball game's progress and the
  // settings share this store and were never the runner's to delete.
  if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
    DeleteRunnerKeys();
    m_n = 0;
    UpdateCoins();
    engine::Log::Info("Runner progress cleared", this);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTotalcoinsTypes() {
  engine::Register<Totalcoins>("Totalcoins", "Component")
      .Field("totalCoinsTxt", &Totalcoins::totalCoinsTxt)
      .Command("UpdateCoins", &Totalcoins::UpdateCoins)
      .Command("InGameFinalCoins", &Totalcoins::InGameFinalCoins);
}

}  // namespace game
