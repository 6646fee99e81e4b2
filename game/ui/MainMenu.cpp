/*
 * Runs the menu's camera and decides what a finger, a key or the credits tour may do with it.
 * Finger events pan the camera, open a tapped node or schedule a snap; Update watches the focused
 * button and glides to its node; Open starts the flight and the scene load. The tour is a
 * coroutine that ends by itself or through EndCreditsTour, both sharing RestoreAfterTour. The buzy
 * flag ties these together: while it is set, panning, opening and focus following are refused.
 * Snaps and focus glides share one tween, so a new move stops the last.
 */
#include "game/ui/MainMenu.h"

#include <algorithm>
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
#include "engine/ui/BackKey.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/ReducedMotion.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/ui/ScenarioNode.h"
#include "game/core/SceneNames.h"
#include "game/core/SceneTransition.h"
#include "game/ui/LevelMap.h"
#include "game/util/Picking.h"

namespace game {

using namespace engine;

namespace {
}  // namespace

// LevelMap creates its nodes at run time, so they are searched for in the scene and not wired up
// as a field.
std::vector<ScenarioNode*> MainMenu::scenarioNodes() const { return FindObjectsOfType<ScenarioNode>(false); }

void MainMenu::Awake() {
  Input::fingerDrag.Add(this, &MainMenu::Input_OnFingerDrag);
  Input::fingerUp.Add(this, &MainMenu::Input_OnFingerUp);
  m_subscribed = true;
}

// The finger events belong to Input and not to this object, so handlers left on them would be
// called on a destroyed menu. The flag skips the removal when Awake never subscribed.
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
  // The first level adds its bonusTime() where the others add their timeLeft(). With a bonus of 30
  // and later results of 12.5 and 8, the total is 50.5.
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
  // Keys and pads start on the level the camera shows.
  if (LevelMap* map = Map())
    if (Selectable* button = map->NodeButton(map->startNode()))
      if (EventSystem* events = EventSystem::current()) {
        // A panel that took the focus first (the run's summary) keeps it.
        if (!events->currentSelectedGameObject()) events->SetSelectedGameObject(button->gameObject());
        // Set even when a panel holds the focus, so there is a node to come back to later.
        // Recording the node as already focused keeps Update from gliding to where LevelMap has
        // just put the camera.
        events->firstSelectedGameObject = button->gameObject();
        m_focusedNode = map->startNode();
      }
}

LevelMap* MainMenu::Map() const { return FindFirstObjectOfType<LevelMap>(); }

void MainMenu::Update() {
  if (m_touring) {
    // Taps and clicks end it from the finger's lift (MainMenu::Input_OnFingerUp).
    const bool skip = m_tourSkippable && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                                          Input::GetKeyDown(KeyCode::Escape));
    // Set after skip is worked out, so the first Update of a tour can't end it with the key press
    // that began it.
    m_tourSkippable = true;
    if (skip) {
      // The press that ends the tour does nothing else (the credits panel's own back key).
      if (Input::GetKeyDown(KeyCode::Escape)) BackKey::Take();
      EndCreditsTour();
    }
    // Focus following stays off for the whole tour, leaving the camera to the tour's own moves.
    return;
  }
  // The camera follows the focus from node to node.
  EventSystem* events = EventSystem::current();
  LevelMap* map = Map();
  if (!events || !map || buzy) return;
  const int focused = map->NodeOfButton(events->currentSelectedGameObject());
  // A focus outside the map gives -1 and keeps the remembered node, so going from node 2 down to
  // the bar and back to node 2 starts no new glide.
  if (focused < 0 || focused == m_focusedNode) return;
  m_focusedNode = focused;
  // After a panel closes, the first key press comes back to this node.
  events->firstSelectedGameObject = events->currentSelectedGameObject();
  map->LeadBackTo(focused);
  GlideTo(map->node(focused));
}

// Null entries are passed over, and with an empty list buzy alone decides.
bool MainMenu::TouchBlocked() const {
  if (buzy) return true;
  for (const auto& go : activeObjectsToBlockTouch)
    if (go && go->activeSelf()) return true;
  return false;
}

void MainMenu::Input_OnFingerDrag(const Touch& finger) {
  // A finger that has travelled is a drag: it explores, it never opens a level.
  const Vec2 moved = finger.position - finger.startPosition;
  // The limit is in screen units, with 10 standing in when there is no event system.
  const float threshold = EventSystem::current() ? static_cast<float>(EventSystem::current()->pixelDragThreshold) : 10.f;
  // Squared lengths are compared to spare a square root: with a limit of 10, a move of (6, 8)
  // gives 100 against 100 and counts as a drag. Once listed, a finger stays a drag until it lifts,
  // even if it returns to its starting point.
  if (glm::dot(moved, moved) >= threshold * threshold &&
      std::find(m_draggedFingers.begin(), m_draggedFingers.end(), finger.fingerId) == m_draggedFingers.end())
    m_draggedFingers.push_back(finger.fingerId);
  // Comes after the drag is recorded, so a finger dragged during the tour is still known as a drag
  // when it lifts and doesn't end the tour.
  if (TouchBlocked() || !targetCamera) return;
  // A snap or glide still running would pull the camera away from the finger.
  if (m_tween->IsPlaying()) m_tween->Stop();
  Transform* cam = targetCamera->transform();
  Vec3 p = cam->position();
  // The camera moves against the finger, so the map seems to follow it. The fixed step serves as a
  // constant scale: at 0.02, a 50 pixel move shifts the camera by 1 unit, whatever the frame rate.
  // Small moves under the drag limit pan as well.
  p.x -= finger.deltaPosition.x * static_cast<float>(Time::fixedDeltaTime());
  cam->setPosition(p);
}

void MainMenu::Input_OnFingerUp(const Touch& finger) {
  auto dragged = std::find(m_draggedFingers.begin(), m_draggedFingers.end(), finger.fingerId);
  const bool wasDrag = dragged != m_draggedFingers.end();
  // Done before any return below, or a later touch with the same id would start out as a drag.
  if (wasDrag) m_draggedFingers.erase(dragged);
  // Has to be tested before TouchBlocked, which is true throughout the tour. The return keeps the
  // tap that ends the tour from also opening a node.
  if (m_touring && m_tourSkippable && !wasDrag) {
    EndCreditsTour();
    return;
  }
  if (TouchBlocked()) return;
  if (!wasDrag && finger.phase == TouchPhase::Ended)
    if (ScenarioNode* node = NodeAt(finger.position)) {
      node->PerformOpen();
      return;
    }
  Handle<MainMenu> self = this;
  // The menu may be gone when the wait ends, hence the handle. If a finger is down again by then
  // the snap is dropped, as that finger's own lift schedules another.
  WaitFor(kSnapDelay).Then([self] {
    if (!self || !Input::fingers().empty()) return;
    self->SnapToNearest();
  });
}

// Measures along x alone: from x = 11, nodes viewed from 8 and 16 are 3 and 5 away, so the first
// wins. A tie keeps the one found earlier. Nodes without a CameraPosition are left out, which
// SnapToNearest relies on when it reads that field unchecked.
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

ScenarioNode* MainMenu::NodeAt(Vec2 screen) const {
  if (!targetCamera) return nullptr;
  // A control under the point answers for itself (the node's own button included).
  if (EventSystem* events = EventSystem::current(); events && !events->RaycastAll(screen).empty()) return nullptr;
  Transform* hit = SceneQuery::Picking::PickObject(targetCamera.get(), screen);
  // The object hit is usually a part of the island, so the search climbs its parents until one
  // carries the ScenarioNode.
  for (Transform* t = hit; t; t = t->parent())
    if (auto* node = t->GetComponent<ScenarioNode>()) return node;
  return nullptr;
}

// Moves at twice the snap speed, 14 units a second, so a stretch of 8 units takes about 0.57 s.
void MainMenu::GlideTo(ScenarioNode* node) {
  if (!targetCamera || !node || !node->CameraPosition) return;
  if (m_tween->IsPlaying()) m_tween->Stop();
  *m_tween = Tween::MoveAtSpeed(targetCamera->transform(), node->CameraPosition->position(), kSnapSpeed * 2.f);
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
  // Neither error stops the opening: the camera stays put, but the level is still set and loaded
  // below.
  if (!targetCamera) {
    Log::Error("MainMenu: o campo targetCamera não foi definido", this);
  } else if (points.empty()) {
    Log::Error("MainMenu: o caminho de abertura do nó está vazio; a câmera não se move", scenarioNode);
  } else {
    Value args{{"time", ReducedMotion::Seconds(animationTime)}, {"easetype", "easeInSine"}};
    // A path needs at least two points; a single one is passed as a plain target position.
    if (points.size() >= 2)
      args["path"] = points;
    else
      args["position"] = points[0];
    Tween::FromTable(targetCamera->gameObject(), "MoveTo", args);
  }

  // Set before the scene changes, so the choice is already in GameManager when the level scene
  // loads.
  GameManager::setCurrentLevelConfig(scenarioNode->LevelConfig);
  // The load starts halfway through the flight, at 1.5 s of a 3 s one, so the change of scene
  // overlaps the camera's movement. The callback captures nothing, so it doesn't depend on this
  // object.
  WaitFor(ReducedMotion::Seconds(animationTime) * 0.5f).Then([] { SceneTransition::LoadScene(SceneNames::kLevel); });
}

void MainMenu::Quit() { Platform::Quit(); }

void MainMenu::PerformCreditsTour() {
  if (m_touring) return;
  m_tour = StartCoroutine(CreditsTourRoutine());
}

// Locks the menu, hides the bar, flies through the points one after another, brings the bar back
// and then flies to a node. At full length each point takes 3.5 s, so four take 14 s. Every early
// exit goes through EndCreditsTour, which must undo whatever has been changed here.
Routine MainMenu::CreditsTourRoutine() {
  buzy = true;
  Publish("buzy", true);
  m_touring = true;
  m_tourSkippable = false;
  // The press that ends the tour must not also open the level the focus was on.
  if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(nullptr);
  CanvasGroup* group = playerActionbar ? playerActionbar->GetComponent<CanvasGroup>() : nullptr;
  // Kept for RestoreAfterTour, so it has to be read before the bar starts to move.
  m_barY = playerActionbar ? playerActionbar->anchoredPosition().y : 0.f;
  if (group) {
    group->interactable = false;
    FadeBar(0.f);  // its hint would show through the credits panel
  }
  if (playerActionbar) *m_barMove = Tween::MoveAxisTo(playerActionbar->transform(), 1, -50.f, 1.5f);
  if (creditsPanel) creditsPanel->SetActive(true);

  Transform* cam = targetCamera ? targetCamera->transform() : nullptr;
  m_tourStart = cam ? cam->position() : Vec3(0.f);
  for (const auto& point : creditsTour) {
    // Without a camera every point is skipped with no wait, and the tour goes straight on to
    // restoring the bar.
    if (!point || !cam) continue;
    *m_tourMove = Tween::MoveTo(cam, point->position(), ReducedMotion::Seconds(3.f));
    co_await m_tourMove->WaitForCompletion();
    co_await WaitSeconds(ReducedMotion::Seconds(0.5f));
  }
  // Called with buzy still set, which selects the slow return of the bar while the camera flies
  // back.
  RestoreAfterTour();

  const auto nodes = scenarioNodes();
  if (cam && !nodes.empty() && nodes.front()->CameraPosition) {
    *m_tourMove = Tween::MoveTo(cam, nodes.front()->CameraPosition->position(), ReducedMotion::Seconds(3.f));
    co_await m_tourMove->WaitForCompletion();
  }
  // Cleared only after the return flight, so a tap or key can cut that short too.
  m_touring = false;
  buzy = false;
  Publish("buzy", false);
  RefocusMap();
}

// Gives the focus back only when nothing holds it, so a control chosen in the meantime isn't
// robbed of it.
void MainMenu::RefocusMap() {
  EventSystem* events = EventSystem::current();
  if (events && !events->currentSelectedGameObject() && events->firstSelectedGameObject)
    events->SetSelectedGameObject(events->firstSelectedGameObject.get());
}

void MainMenu::RestoreAfterTour() {
  if (creditsPanel) creditsPanel->SetActive(false);
  // The slide out may still be running after an early end, and two tweens would then drive the
  // same position.
  if (m_barMove->IsPlaying()) m_barMove->Stop();
  if (playerActionbar) {
    // Back to the anchored place it had, whatever the canvas scale.
    Handle<RectTransform> bar = playerActionbar;
    // Starts from wherever the bar is now, so an interrupted slide doesn't jump. EndCreditsTour
    // clears buzy while m_touring is still set, which picks 0.3 s; the tour's own end picks 1.5 s.
    const float from = bar->anchoredPosition().y;
    *m_barMove = Tween::ValueTo(from, m_barY, m_touring && !buzy ? 0.3f : 1.5f, [bar](float y) {
      if (bar) bar->setAnchoredPosition(Vec2(bar->anchoredPosition().x, y));
    }, bar.get());
  }
  if (CanvasGroup* group = playerActionbar ? playerActionbar->GetComponent<CanvasGroup>() : nullptr) {
    group->interactable = true;
    FadeBar(1.f);
  }
}

// Fades from the current alpha, so a fade reversed midway carries on smoothly. The old fade is
// stopped first to keep the two from writing alpha in turn.
void MainMenu::FadeBar(float to) {
  CanvasGroup* group = playerActionbar ? playerActionbar->GetComponent<CanvasGroup>() : nullptr;
  if (!group) return;
  if (m_barFade->IsPlaying()) m_barFade->Stop();
  Handle<CanvasGroup> g = group;
  *m_barFade = Tween::ValueTo(group->alpha, to, 0.4f, [g](float a) {
    if (g) g->alpha = a;
  }, group);
}

void MainMenu::EndCreditsTour() {
  if (!m_touring) return;
  // The coroutine goes before the camera move, so it can't start the next flight once this one is
  // stopped.
  if (m_tour) StopCoroutine(m_tour);
  m_tour = nullptr;
  if (m_tourMove->IsPlaying()) m_tourMove->Stop();
  buzy = false;  // before the restore: the bar comes back quickly
  RestoreAfterTour();
  if (targetCamera) targetCamera->transform()->setPosition(m_tourStart);
  // Cleared after RestoreAfterTour, which reads it to choose the bar's speed.
  m_touring = false;
  Publish("buzy", false);
  // No focus until the next arrow: this very press may be a Return the event system has still to see.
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
    // Null entries are bridged: A, null, C draws one line from A to C. The first flag prevents a
    // line from the origin.
    if (!first) Gizmos::DrawLine(from, t->position());
    from = t->position();
    first = false;
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterMainMenuTypes() {
  // The property names match the strings given to Publish, so a rename has to change both.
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
