#include "game/ui/MainMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ScenarioNode.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneTransition.h"

namespace game {

using namespace engine;

namespace {
}  // namespace

std::vector<ScenarioNode*> MainMenu::scenarioNodes() const { return FindObjectsOfType<ScenarioNode>(false); }

void MainMenu::Awake() {
  Input::fingerDrag.Add(this, &MainMenu::Input_OnFingerDrag);
  Input::fingerUp.Add(this, &MainMenu::Input_OnFingerUp);
  m_subscribed = true;
}

void MainMenu::OnDestroy() {
  if (!m_subscribed) return;
  Input::fingerDrag.Remove(this, &MainMenu::Input_OnFingerDrag);
  Input::fingerUp.Remove(this, &MainMenu::Input_OnFingerUp);
  m_subscribed = false;
}

void MainMenu::Start() {
  // The nodes load their progress on their own first frame, which may come after this
  // one: load each level here too, so the total never reads a stale result.
  totalTimeLeft = 0.f;
  for (ScenarioNode* node : scenarioNodes()) {
    NewLevelConfig* config = node->LevelConfig;
    if (!config) {
      Log::Error("MainMenu: um ScenarioNode não tem LevelConfig", node);
      continue;
    }
    config->Load();
    totalTimeLeft += config->isFirstLevel() ? config->bonusTime() : config->timeLeft();
  }
  Publish("totalTimeLeft", totalTimeLeft);
}

bool MainMenu::TouchBlocked() const {
  if (buzy) return true;
  for (const auto& go : activeObjectsToBlockTouch)
    if (go && go->activeSelf()) return true;
  return false;
}

void MainMenu::Input_OnFingerDrag(const Touch& finger) {
  if (TouchBlocked() || !targetCamera) return;
  if (m_tween->IsPlaying()) m_tween->Stop();
  Transform* cam = targetCamera->transform();
  Vec3 p = cam->position();
  p.x -= finger.deltaPosition.x * static_cast<float>(Time::fixedDeltaTime());
  cam->setPosition(p);
}

void MainMenu::Input_OnFingerUp(const Touch&) {
  if (TouchBlocked()) return;
  Handle<MainMenu> self = this;
  WaitFor(kSnapDelay).Then([self] {
    if (!self || !Input::fingers().empty()) return;
    self->SnapToNearest();
  });
}

ScenarioNode* MainMenu::NearestNode(float cameraX) const {
  ScenarioNode* best = nullptr;
  float bestDistance = 0.f;
  for (ScenarioNode* node : scenarioNodes()) {
    if (!node->CameraPosition || !node->gameObject()->activeSelf()) continue;
    const float d = std::abs(node->CameraPosition->position().x - cameraX);
    if (!best || d < bestDistance) {
      best = node;
      bestDistance = d;
    }
  }
  return best;
}

void MainMenu::SnapToNearest() {
  if (!targetCamera) return;
  Transform* cam = targetCamera->transform();
  ScenarioNode* node = NearestNode(cam->position().x);
  if (!node) return;
  if (m_tween->IsPlaying()) m_tween->Stop();
  *m_tween = Tween::MoveAtSpeed(cam, node->CameraPosition->position(), kSnapSpeed);
}

void MainMenu::Open(ScenarioNode* scenarioNode) {
  if (buzy || !scenarioNode) return;
  buzy = true;  // never cleared: the scene is replaced
  Publish("buzy", true);

  Value points = Value::array();
  for (const auto& t : scenarioNode->OpeningScenarioPath)
    if (t) {
      const Vec3 p = t->position();
      points.push_back({p.x, p.y, p.z});
    }
  if (!targetCamera) {
    Log::Error("MainMenu: o campo targetCamera não foi definido", this);
  } else if (points.empty()) {
    Log::Error("MainMenu: o caminho de abertura do nó está vazio; a câmera não se move", scenarioNode);
  } else {
    Value args{{"time", animationTime}, {"easetype", "easeInSine"}};
    if (points.size() >= 2)
      args["path"] = points;
    else
      args["position"] = points[0];
    Tween::FromTable(targetCamera->gameObject(), "MoveTo", args);
  }

  GameManager::setCurrentLevelConfig(scenarioNode->LevelConfig);
  WaitFor(animationTime * 0.5f).Then([] { SceneTransition::LoadScene(SceneNames::kLevel); });
}

void MainMenu::Quit() { Platform::Quit(); }

void MainMenu::PerformCreditsTour() { StartCoroutine(CreditsTourRoutine()); }

Routine MainMenu::CreditsTourRoutine() {
  buzy = true;
  Publish("buzy", true);
  CanvasGroup* group = playerActionbar ? playerActionbar->GetComponent<CanvasGroup>() : nullptr;
  const float barY = playerActionbar ? playerActionbar->anchoredPosition().y : 0.f;
  if (group) group->interactable = false;
  if (playerActionbar) Tween::MoveAxisTo(playerActionbar->transform(), 1, -50.f, 1.5f);
  if (creditsPanel) creditsPanel->SetActive(true);

  Transform* cam = targetCamera ? targetCamera->transform() : nullptr;
  for (const auto& point : creditsTour) {
    if (!point || !cam) continue;
    co_await Tween::MoveTo(cam, point->position(), 3.f).WaitForCompletion();
    co_await WaitSeconds(0.5);
  }

  if (creditsPanel) creditsPanel->SetActive(false);
  if (playerActionbar) {
    // Back to the anchored place it had, whatever the canvas scale.
    Handle<RectTransform> bar = playerActionbar;
    const float from = bar->anchoredPosition().y;
    Tween::ValueTo(from, barY, 1.5f, [bar](float y) {
      if (bar) bar->setAnchoredPosition(Vec2(bar->anchoredPosition().x, y));
    }, bar.get());
  }
  if (group) group->interactable = true;

  const auto nodes = scenarioNodes();
  if (cam && !nodes.empty() && nodes.front()->CameraPosition)
    co_await Tween::MoveTo(cam, nodes.front()->CameraPosition->position(), 3.f).WaitForCompletion();
  buzy = false;
  Publish("buzy", false);
}

void MainMenu::OnDrawGizmos() {
  Vec3 from{0.f};
  bool first = true;
  int count = 0;
  for (const auto& t : creditsTour)
    if (t) ++count;
  if (count < 2) return;
  for (const auto& t : creditsTour) {
    if (!t) continue;
    if (!first) Gizmos::DrawLine(from, t->position());
    from = t->position();
    first = false;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterMainMenuTypes() {
  Register<MainMenu>("MainMenu", "BaseBehaviour")
                 .Field("targetCamera", &MainMenu::targetCamera, {.label = "Câmera"})
                 .Field("animationTime", &MainMenu::animationTime,
                        {.label = "Tempo de animação", .tooltip = "Duração do voo da câmera até a fase (0.5 a 5 s)"})
                 .Field("creditsTour", &MainMenu::creditsTour, {.label = "Tour dos créditos"})
                 .Field("playerActionbar", &MainMenu::playerActionbar, {.label = "Barra de ações"})
                 .Field("activeObjectsToBlockTouch", &MainMenu::activeObjectsToBlockTouch, {.label = "Bloqueiam o toque"})
                 .Field("creditsPanel", &MainMenu::creditsPanel, {.label = "Painel dos créditos"})
                 .Field("buzy", &MainMenu::buzy, {.readOnly = true})
                 .Field("totalTimeLeft", &MainMenu::totalTimeLeft, {.readOnly = true})
                 .Property("totalTimeLeft", &MainMenu::getTotalTimeLeft)
                 .Property("buzy", &MainMenu::isBuzy)
                 .Command("PerformCreditsTour", &MainMenu::PerformCreditsTour)
                 .Command("Quit", &MainMenu::Quit);
}

}  // namespace game
