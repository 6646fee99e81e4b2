/*
 * Keeps a level's remaining time and finished flag in step with its stored record, and hands the
 * total left after one level to the next in the Database's list as its bonus. Setters change the
 * field first, then store the record and publish the change. Storing reloads every listed level,
 * because a new time here alters the bonus of the levels after it. That reload re-enters the
 * setters, which return early on an unchanged value, so the field must be set before Save is
 * called.
 */
#include "game/core/NewLevelConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/PlayerPrefs.h"
#include "engine/ui/UiFormat.h"
#include "game/core/Database.h"
#include "game/core/LevelRecord.h"
#include "game/core/NumberText.h"
#include "game/core/RunRecords.h"

namespace game {

using engine::PlayerPrefs;


std::string NewLevelConfig::levelName() const {
  std::string n = name;
  const std::string clone = "(Clone)";
  for (size_t p; (p = n.find(clone)) != std::string::npos;) n.erase(p, clone.size());
  return n;
}

void NewLevelConfig::setTimeLeft(float value) {
  const float a = std::fabs(value), b = std::fabs(m_timeLeft);
  // The tolerance grows with the values: near 20 it is 0.00002, so 20 and 20.00001 count as equal.
  // The tiny floor keeps it above zero when both are 0.
  const float eps = std::max(0.000001f * std::max(a, b), 8.f * std::numeric_limits<float>::denorm_min());
  if (std::fabs(value - m_timeLeft) < eps) return;
  // Keeps the total from going below zero: with a bonus of 60, a value of -75 is held as -60.
  m_timeLeft = std::max(value, -bonusTime());
  Save();
  Publish("timeLeft", value);
  Publish("totalTimeLeft", totalTimeLeft());
}

void NewLevelConfig::setFinalized(bool value) {
  if (value == m_finalized) return;
  m_finalized = value;
  Publish("finalized", value);
  Save();
}

std::string NewLevelConfig::RecordText() const {
  // Written by hand: the record's exact form (member order, one blank) is part of the format.
  return "{\"timeLeft\": \"" + engine::UiFormat::FormatGeneral(m_timeLeft) + "\", \"finalized\": \"" + (m_finalized ? "True" : "False") + "\"}";
}

void NewLevelConfig::Save() {
  PlayerPrefs::SetString(levelName(), RecordText());
  Database* db = Database::instance();
  // Copy: loading never changes the list, but a listener might.
  auto levels = db->LevelConfigs;
  for (NewLevelConfig* level : levels)
    if (level) level->Load();
}

void NewLevelConfig::Save(float _totalTimeLeft, bool _finalized) {
  setFinalized(_finalized);
  // The argument is the whole time left, the field only this level's share: 30 left with a bonus
  // of 42.5 gives -12.5.
  setTimeLeft(_totalTimeLeft - bonusTime());
  // Needed because both setters skip storing when nothing changed, and a first result may equal
  // the defaults.
  Save();
  // The record keeps the last run; the best of all runs is kept beside it.
  if (_finalized) RunRecords::OfferBest(levelName(), RunRecords::TimeTaken(*this));
}

void NewLevelConfig::Load() {
  if (!firstLevel) {
    const auto& levels = Database::instance()->LevelConfigs;
    auto it = std::find(levels.begin(), levels.end(), this);
    // The first entry, or a config outside the list, has no predecessor and keeps the bonus it
    // holds.
    if (it != levels.end() && it != levels.begin()) {
      NewLevelConfig* previous = *(it - 1);
      if (previous) {
        // Recurses back towards the first level, so each total is up to date before the next level
        // takes it.
        previous->Load();
        m_previousLevelTimeLeft = previous->totalTimeLeft();
      }
    }
  }
  const std::string key = levelName();
  if (!PlayerPrefs::HasKey(key)) return;
  float timeLeft = 0;
  bool finalized = false;
  if (!ReadLevelRecord(PlayerPrefs::GetString(key), timeLeft, finalized)) return;  // leave the values alone
  // Both values were read beforehand, as this call may rewrite the record with the old flag.
  setTimeLeft(timeLeft);
  setFinalized(finalized);
}

void NewLevelConfig::Reset() {
  setTimeLeft(0.f);
  setFinalized(false);
  Save();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterNewLevelConfigTypes() {
  engine::Register<NewLevelConfig>("NewLevelConfig", "ObservableAsset")
                        .Field("firstLevel", &NewLevelConfig::firstLevel, {.label = "Primeira fase"})
                        .Field("initialTime", &NewLevelConfig::initialTime, {.label = "Tempo inicial"})
                        .Property("timeLeft", &NewLevelConfig::timeLeft)
                        .Property("totalTimeLeft", &NewLevelConfig::totalTimeLeft)
                        .Property("finalized", &NewLevelConfig::finalized)
                        .Property("bonusTime", &NewLevelConfig::bonusTime)
                        .Command("Save", static_cast<void (NewLevelConfig::*)()>(&NewLevelConfig::Save))
                        .Command("Load", &NewLevelConfig::Load)
                        .Command("Reset", &NewLevelConfig::Reset);
}

}  // namespace game
