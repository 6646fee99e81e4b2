/*
 * Fills and shows the end-of-run panel from stored records. Start opens it when a summary is
 * pending and no replay is current; the Show command opens it without either check. Show builds
 * three newline-separated strings in one pass over the level list, and Continue hides the panel
 * and hands the selection back.
 */
#include "game/ui/RunSummary.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFormat.h"
#include "game/core/Database.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/RunRecords.h"
#include "game/player/ReplayPlayer.h"

namespace game {

using namespace engine;

std::string RunSummary::ClockText(float taken) {
  // The limit is half of the last shown digit, so a tiny gain doesn't read as "+0.0 s": -13.9
  // gives "+13.9 s", while -0.03 falls through to the max below and gives "0.0 s".
  if (taken <= -0.05f) return "+" + Localization::Number(-taken, "0.0") + " s";
  return Localization::Number(std::max(taken, 0.f), "0.0") + " s";
}

void RunSummary::Start() {
  // A watched replay is not the player's own run: its end leaves the pending summary alone.
  if (ReplayPlayer::Current()) return;
  if (RunRecords::TakeSummaryPending()) Show();
}

bool RunSummary::shown() const { return panel && panel->activeSelf(); }

void RunSummary::Show() {
  std::vector<NewLevelConfig*> levels;
  try {
    levels = Database::instance()->LevelConfigs;
  } catch (const std::exception& e) {
    // Returning here leaves the texts and the panel as they were, so a failed lookup never opens a
    // half-filled summary.
    Log::Error(std::string("RunSummary: ") + e.what(), this);
    return;
  }
  std::string names = Localization::Translate("Level"), times = Localization::Translate("Time"), bests = Localization::Translate("Best");
  for (size_t i = 0; i < levels.size(); ++i) {
    NewLevelConfig* level = levels[i];
    // A null entry is skipped but still uses up its number: with the second of three missing, the
    // rows read 1 and 3.
    if (!level) continue;
    level->Load();
    const std::optional<float> best = RunRecords::Best(level->levelName());
    // Each level adds exactly one line to all three strings, with "-" for a missing value;
    // dropping a line from one would shift its later rows against the other columns.
    names += "\n" + std::to_string(i + 1);
    times += "\n" + (level->finalized() ? ClockText(RunRecords::TimeTaken(*level)) : std::string("-"));
    bests += "\n" + (best ? ClockText(*best) : std::string("-"));
  }
  if (levelsText) levelsText->text = names;
  if (timesText) timesText->text = times;
  if (bestsText) bestsText->text = bests;
  if (panel) panel->SetActive(true);
  // Selecting the button lets keys and pads press it without first navigating to it.
  if (EventSystem* events = EventSystem::current(); events && continueButton)
    events->SetSelectedGameObject(continueButton->gameObject());
}

void RunSummary::Continue() {
  if (panel) panel->SetActive(false);
  // Keys and pads go back to the map where they were.
  if (EventSystem* events = EventSystem::current(); events && events->firstSelectedGameObject)
    events->SetSelectedGameObject(events->firstSelectedGameObject.get());
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRunSummaryTypes() {
  Register<RunSummary>("RunSummary", "Component")
                 .Field("panel", &RunSummary::panel)
                 .Field("levelsText", &RunSummary::levelsText)
                 .Field("timesText", &RunSummary::timesText)
                 .Field("bestsText", &RunSummary::bestsText)
                 .Field("continueButton", &RunSummary::continueButton)
                 .Property("shown", &RunSummary::shown)
                 .Command("Show", &RunSummary::Show)
                 .Command("Continue", &RunSummary::Continue);
}

}  // namespace game
