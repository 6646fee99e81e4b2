#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

// The coin total kept across runs under "TotalCoins", shown on an optional label.
class Totalcoins : public engine::Component {
  TILTRUN_COMPONENT(Totalcoins)
 public:
  static constexpr const char* kKey = "TotalCoins";
  // Every preference the runner owns; Q forgets exactly these, never the ball game's.
  static constexpr const char* kRunnerKeys[] = {"high", "kunaiCount", "shurikenCount", "kunaiCost", "shurikenCost",
                                                "TotalCoins"};

  engine::Handle<engine::Text> totalCoinsTxt;

  static Totalcoins* Static() { return s_static.get(); }

  void UpdateCoins();
  int getCoinCount() const;
  void InGameFinalCoins();
  // The coins of a finished run join the total, which is stored at once.
  void AddRunCoins(int coins);
  int n() const { return m_n; }
  static void DeleteRunnerKeys();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int m_n = 0;
  static inline engine::Handle<Totalcoins> s_static;
};

}  // namespace game
