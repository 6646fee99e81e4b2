#pragma once
#include <string>

#include "engine/data/Observable.h"

namespace game {

// One level's configuration (its starting time) and the player's saved result, stored
// in the preferences store under the level's name as {"timeLeft": "-17.5", "finalized": "True"}.
class NewLevelConfig : public engine::ObservableAsset {
  TILTRUN_ASSET(NewLevelConfig)
 public:
  bool firstLevel = false;    // "Primeira fase"
  float initialTime = 0.f;    // "Tempo inicial"

  // The asset's name without "(Clone)": the key of its record.
  std::string levelName() const;
  float bonusTime() const { return firstLevel ? initialTime : m_previousLevelTimeLeft; }
  float totalTimeLeft() const { return m_timeLeft + bonusTime(); }
  void setTotalTimeLeft(float value) { setTimeLeft(value - bonusTime()); }
  bool isFirstLevel() const { return firstLevel; }
  bool finalized() const { return m_finalized; }
  void setFinalized(bool value);
  float timeLeft() const { return m_timeLeft; }
  void setTimeLeft(float value);

  void Save();
  void Save(float _totalTimeLeft, bool _finalized);
  void Load();
  void Reset();
  // The record as stored.
  std::string RecordText() const;

  float m_timeLeft = 0.f;
  bool m_finalized = false;
  float m_previousLevelTimeLeft = 0.f;
};

}  // namespace game
