#include "game/player/Ghost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Checkpoint.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/ReplayPlayer.h"

namespace game {

using namespace engine;

namespace {
constexpr int kTransparentQueue = 3000;
const Color kGhostColor(0.35f, 0.8f, 1.f, 0.5f);
const Color kGhostGlow(0.1f, 0.35f, 0.5f, 1.f);  // lit from within, so it reads in shadow too
}  // namespace

bool Ghost::enabledInSettings() { return PlayerPrefs::GetInt(kPrefKey, 1) != 0; }
void Ghost::setEnabledInSettings(bool on) { PlayerPrefs::SetInt(kPrefKey, on ? 1 : 0); }

void Ghost::Awake() {
  Runtime::Get().sceneLoaded.Add(this, &Ghost::Scene_OnLoaded);
  GameObject* s = GameObject::Create("GhostBall");
  s->transform()->SetParent(transform(), false);
  s->AddComponent<MeshFilter>()->meshName = "Sphere";
  auto material = Material::Lit(kGhostColor, 0.6f);
  material->renderQueue = kTransparentQueue;
  material->SetColor("_EmissionColor", kGhostGlow);
  auto* renderer = s->AddComponent<MeshRenderer>();
  renderer->setSharedMaterial(material);
  renderer->castShadows = false;
  s->SetActive(false);
  m_sphere = s;
  // Made while the first scene's load is being announced (--level starts in the level).
  if (GameManager::Instance()) Scene_OnLoaded(SceneManager::GetActiveScene(), 0);
}

void Ghost::OnDestroy() {
  if (Runtime::Exists()) Runtime::Get().sceneLoaded.Remove(this, &Ghost::Scene_OnLoaded);
  if (m_manager) {
    m_manager->OnGameStateChange.Remove(this, &Ghost::GameManager_OnGameStateChange);
    m_manager->OnLevelChange.Remove(this, &Ghost::GameManager_OnLevelChange);
    m_manager->OnRestart.Remove(this, &Ghost::GameManager_OnRestart);
  }
}

bool Ghost::showing() const { return m_sphere && m_sphere->activeSelf(); }

void Ghost::Hide() {
  m_level.clear();
  m_startStep = -1;
  if (m_sphere) m_sphere->SetActive(false);
}

void Ghost::Scene_OnLoaded(Scene, int mode) {
  if (mode != 0) return;
  Hide();
  m_pending.clear();
  m_manager = GameManager::Instance();
  // A run being watched is its own ball: no ghost beside it.
  if (!m_manager || ReplayPlayer::Current() || !m_manager->currentCheckpoint) return;
  m_manager->OnGameStateChange.Add(this, &Ghost::GameManager_OnGameStateChange);
  m_manager->OnLevelChange.Add(this, &Ghost::GameManager_OnLevelChange);
  m_manager->OnRestart.Add(this, &Ghost::GameManager_OnRestart);
  if (NewLevelConfig* c = m_manager->currentCheckpoint->levelConfig) m_pending = c->levelName();
  if (m_manager->state() == GameState::Running) Begin(m_pending);
}

void Ghost::GameManager_OnGameStateChange(GameState state) {
  if (state == GameState::Running && !m_pending.empty() && m_startStep < 0) Begin(m_pending);
}

void Ghost::GameManager_OnLevelChange(Checkpoint* checkpoint) {
  m_pending = checkpoint && checkpoint->levelConfig ? checkpoint->levelConfig->levelName() : "";
  Begin(m_pending);
}

void Ghost::GameManager_OnRestart() {
  // The level starts again after the countdown: so does its ghost.
  const std::string level = m_level.empty() ? m_pending : m_level;
  Hide();
  m_pending = level;
}

void Ghost::Begin(const std::string& level) {
  Hide();
  if (level.empty() || !enabledInSettings()) return;
  Replay run;
  std::string error;
  if (!Replay::Load(Replay::PathFor(level), run, error) || run.ghost.empty()) return;
  if (!ReplayPlayer::OutOfDate(run).empty()) return;  // recorded on another level: it would roll through walls
  m_run = std::move(run);
  m_level = level;
  m_startStep = Runtime::Get().time().fixedStepCount;
}

void Ghost::LateUpdate() {
  if (m_startStep < 0 || !m_sphere) return;
  const TimeState& t = Runtime::Get().time();
  // Game time since the level began, in steps, between the last step and the next.
  const double steps = static_cast<double>(t.fixedStepCount - m_startStep) + t.fixedStepFraction();
  const double at = steps / m_run.ghostEvery;
  const size_t i = static_cast<size_t>(at);
  if (i + 1 >= m_run.ghost.size()) {
    m_sphere->SetActive(false);  // the best run reached its gate here
    return;
  }
  const float f = static_cast<float>(at - static_cast<double>(i));
  m_sphere->transform()->setPosition(glm::mix(m_run.ghost[i], m_run.ghost[i + 1], f));
  if (!m_sphere->activeSelf()) m_sphere->SetActive(true);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterGhostTypes() { Register<Ghost>("Ghost", "Component"); }

}  // namespace game
