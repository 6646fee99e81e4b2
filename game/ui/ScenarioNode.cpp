/*
 * Drives one level's node on the map. Start loads the level's config and then ShowProgress
 * switches objects by its finished state and by its stored replay. Opening goes through the
 * scene's MainMenu, which receives this node. The gizmo code draws the camera spot and the opening
 * path, using the colour that ResetColor picks.
 */
#include "game/ui/ScenarioNode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/Replay.h"
#include "game/player/ReplayPlayer.h"
#include "game/ui/MainMenu.h"

namespace game {

namespace {
}  // namespace

void ScenarioNode::Start() {
  if (!LevelConfig) return;
  LevelConfig->Load();
  ShowProgress();
}

// Can be called again whenever progress changes; it reads the config as it stands and doesn't load
// it, so the caller has to do that first, as Start does.
void ScenarioNode::ShowProgress() {
  if (!LevelConfig) return;
  const bool done = LevelConfig->finalized();
  for (auto& go : ToEnable)
    if (go) go->SetActive(done);
  for (auto& go : ToDisable)
    if (go) go->SetActive(!done);
  // With neither object set there is nothing to show, so the replay isn't read at all.
  if (!WatchButton && !StaleLabel) return;
  Replay best;
  std::string error;
  const bool recorded = Replay::Load(Replay::PathFor(LevelConfig->levelName()), best, error);
  // OutOfDate is asked only about a replay that did load. A current recording shows the button, an
  // outdated one shows the label, and a missing or unreadable one hides both.
  const bool stale = recorded && !ReplayPlayer::OutOfDate(best).empty();
  if (WatchButton) WatchButton->SetActive(recorded && !stale);
  if (StaleLabel) StaleLabel->SetActive(stale);
}

void ScenarioNode::WatchBestRun() {
  if (LevelConfig) ReplayPlayer::Watch(LevelConfig->levelName());
}

void ScenarioNode::Open() { PerformOpen(); }

void ScenarioNode::PerformOpen() {
  // The menu gets the node before the canvas is hidden; without a MainMenu in the scene the canvas
  // is still hidden.
  if (MainMenu* menu = engine::FindFirstObjectOfType<MainMenu>()) menu->Open(this);
  if (CanvasObject) CanvasObject->SetActive(false);
}

void ScenarioNode::Reset() {
  CameraPosition = transform();
  ResetColor();
}

void ScenarioNode::ResetColor() {
  // Uses the looks stream, so picking a gizmo colour doesn't shift gameplay draws.
  gismozColor = engine::Color(engine::Random::LooksValue(), engine::Random::LooksValue(), engine::Random::LooksValue(), 1.f);
}

void ScenarioNode::OnDrawGizmos() {
  if (!CameraPosition) return;
  engine::Gizmos::setColor(gismozColor);
  engine::Gizmos::DrawSphere(CameraPosition->position(), 0.3f);
  engine::Vec3 from = CameraPosition->position();
  for (auto& p : OpeningScenarioPath) {
    // An empty slot is skipped without moving the start point, so the line runs straight from the
    // last valid point to the next one.
    if (!p) continue;
    engine::Gizmos::DrawLine(from, p->position());
    from = p->position();
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterScenarioNodeTypes() {
  engine::Register<ScenarioNode>("ScenarioNode", "Component")
                 .Field("LevelConfig", &ScenarioNode::LevelConfig, {.label = "Fase"})
                 .Field("CanvasObject", &ScenarioNode::CanvasObject, {.label = "Canvas"})
                 .Field("CameraPosition", &ScenarioNode::CameraPosition, {.label = "Posição da camera", .space = 8})
                 .Field("OpeningScenarioPath", &ScenarioNode::OpeningScenarioPath, {.label = "Caminho de abertura da fase"})
                 .Field("ToEnable", &ScenarioNode::ToEnable, {.label = "Ativar quando concluída"})
                 .Field("ToDisable", &ScenarioNode::ToDisable, {.label = "Ativar quando não concluída"})
                 .Field("gismozColor", &ScenarioNode::gismozColor, {.label = "Cor do gizmo"})
                 .Field("WatchButton", &ScenarioNode::WatchButton)
                 .Field("StaleLabel", &ScenarioNode::StaleLabel)
                 .Command("WatchBestRun", &ScenarioNode::WatchBestRun)
                 .Command("Open", &ScenarioNode::Open)
                 .Command("PerformOpen", &ScenarioNode::PerformOpen)
                 .Command("Reset", &ScenarioNode::Reset)
                 .Command("ResetColor", &ScenarioNode::ResetColor);
}

}  // namespace game
