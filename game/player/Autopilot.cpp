/*
 * Plays the game by itself, from the map through the level, and records a result at each gate.
 * LateUpdate picks the work: InMenu opens a level while there is no GameManager, and Drive steers
 * the ball along the current checkpoint's route points. Checkpoint and scene events, subscribed in
 * Awake, record the gates and decide the end: the run finishes when scene 0 loads after the last
 * gate. The outcome leaves Playing once, through Finish or Fail, and driving then stops.
 */
#include "game/player/Autopilot.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/AutopilotRoute.h"
#include "game/core/AutopilotRoutePoint.h"
#include "game/core/Checkpoint.h"
#include "game/core/Database.h"
#include "game/core/Door.h"
#include "game/core/SceneNames.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/player/Ball.h"

namespace game {

using namespace engine;

namespace {

Autopilot* g_current = nullptr;

// A missing door or marker counts as open, so a route does not wait for it. Otherwise only height
// matters: with the open mark at 5, a door at 4.8 is open and one at 4.7 is not.
bool DoorOpen(const Checkpoint& cp) {
  const Door* door = cp.door.get();
  if (!door || !door->doorTransform || !door->openedPosition) return true;
  return std::abs(door->doorTransform->position().y - door->openedPosition->position().y) < 0.25f;
}

// The map's nodes and their open command, found by name: the map is its own module.
struct MenuNode {
  Component* node = nullptr;
  const CommandInfo* open = nullptr;
};

// Empty when the type is not registered, has no Open command or has no active node; InMenu treats
// these cases alike and waits.
std::vector<MenuNode> FindMenuNodes() {
  std::vector<MenuNode> out;
  const TypeInfo* type = TypeRegistry::Find("ScenarioNode");
  if (!type) return out;
  const CommandInfo* open = type->FindCommand("Open");
  if (!open) return out;
  Runtime::Get().ForEachObject([&](GameObject* g) {
    for (auto& c : g->components())
      if (c->TypeName() == std::string("ScenarioNode") && c->isActiveAndEnabled()) out.push_back({c.get(), open});
    return true;
  }, false);
  return out;
}

// Null when the database is absent, has no levels or throws while being fetched.
NewLevelConfig* FirstLevel() {
  try {
    Database* db = Database::instance();
    return db && !db->LevelConfigs.empty() ? db->LevelConfigs.front() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

Autopilot* Autopilot::Current() { return g_current; }

void Autopilot::Awake() {
  g_current = this;
  Checkpoint::OnPlayerEnter.Add(this, &Autopilot::Checkpoint_OnPlayerEnter);
  Runtime::Get().sceneLoaded.Add(this, &Autopilot::Scene_OnLoaded);
  // If the run starts inside the level scene, that scene's load event may already be past, so the
  // entry is noted here.
  m_enteredLevel = SceneManager::GetActiveScene().name() == SceneNames::kLevel;
}

void Autopilot::OnDestroy() {
  Checkpoint::OnPlayerEnter.Remove(this, &Autopilot::Checkpoint_OnPlayerEnter);
  if (Runtime::Exists()) Runtime::Get().sceneLoaded.Remove(this, &Autopilot::Scene_OnLoaded);
  // A newer instance may have taken the place; only the owner clears it.
  if (g_current == this) g_current = nullptr;
}

void Autopilot::Scene_OnLoaded(Scene scene, int mode) {
  if (mode != 0 || m_outcome != Outcome::Playing) return;
  m_checkpoint = nullptr;
  if (scene.name() == SceneNames::kLevel) {
    m_enteredLevel = true;
    return;
  }
  // Scene 0 counts as the end only after the level was entered; before that it is just the menu
  // opening.
  if (scene.buildIndex() == 0 && m_enteredLevel) {
    if (m_lastGateReached) Finish();
    else Fail("the level was left before its last gate");
  }
}

void Autopilot::Checkpoint_OnPlayerEnter(Checkpoint* checkpoint) {
  if (m_outcome != Outcome::Playing || !checkpoint) return;
  GameManager* gm = GameManager::Instance();
  Gate g;
  g.level = checkpoint->levelConfig ? checkpoint->levelConfig->levelName() : checkpoint->gameObject()->name;
  g.clock = gm ? gm->timeLeft() : 0.f;
  // Frames since the previous gate; the reset below gives each gate its own segment's count.
  g.offScreenFrames = m_offScreenFrames;
  m_offScreenFrames = 0;
  m_gates.push_back(g);
  // Only marks the last gate. The run stays in Playing until scene 0 loads.
  if (!checkpoint->nextCheckpoint) m_lastGateReached = true;
  Log::Info("Autopilot: gate of " + g.level + " with " + std::to_string(g.clock) + " s on the clock");
}

std::string Autopilot::SegmentName() const {
  if (m_checkpoint && m_checkpoint->levelConfig) return m_checkpoint->levelConfig->levelName();
  if (NewLevelConfig* c = GameManager::currentLevelConfig()) return c->levelName();
  return "?";
}

void Autopilot::Fail(const std::string& why) {
  // The first verdict stands; later failures are ignored.
  if (m_outcome != Outcome::Playing) return;
  m_outcome = Outcome::Failed;
  m_failure = "segment " + SegmentName() + ": " + why;
  Log::Error("Autopilot: " + m_failure);
  if (quitWhenDone) Runtime::Get().quitRequested = true;
}

void Autopilot::Finish() {
  m_outcome = Outcome::Finished;
  Log::Info("Autopilot: every segment finished in " + std::to_string(m_played) + " s of play");
  if (quitWhenDone) Runtime::Get().quitRequested = true;
}

std::vector<std::string> Autopilot::ResultLines() const {
  std::vector<std::string> lines;
  for (size_t i = 0; i < m_gates.size(); ++i) {
    // A segment passed twice reports its latest gate only.
    bool later = false;
    // Gates A, B, A give the lines B, A: the first A is dropped because a later one exists.
    for (size_t j = i + 1; j < m_gates.size(); ++j) later = later || m_gates[j].level == m_gates[i].level;
    if (later) continue;
    lines.push_back(GateLine(m_gates[i].level, m_gates[i].clock, m_gates[i].offScreenFrames));
  }
  return lines;
}

// The level name is also the resource looked up. If it does not exist, timeLeft is 0 and finalized
// is false. Times are rounded to thousandths, so 12.34567 becomes 12.346.
std::string Autopilot::GateLine(const std::string& level, float clock, int offScreenFrames) {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["clock"] = std::round(static_cast<double>(clock) * 1000.0) / 1000.0;
  NewLevelConfig* config = Resources::Exists(level) ? Resources::LoadAsset<NewLevelConfig>(level) : nullptr;
  j["timeLeft"] = config ? std::round(static_cast<double>(config->timeLeft()) * 1000.0) / 1000.0 : 0.0;
  j["finalized"] = config && config->finalized();
  j["ballOffScreen"] = offScreenFrames;
  return j.dump();
}

void Autopilot::LateUpdate() {
  if (m_outcome != Outcome::Playing) return;
  if (GameManager::Instance()) {
    Drive();
    return;
  }
  // Once the level has been entered, a return to scene 0 must not open the map again.
  if (SceneManager::GetActiveScene().buildIndex() == 0 && !m_enteredLevel) InMenu();
}

void Autopilot::InMenu() {
  m_menuTime += Time::unscaledDeltaTime();
  if (m_menuHopDone) {
    // The level scene refused to load (or the map never opened it).
    if (m_menuTime > menuPatience + 15.f) Fail("the level scene did not open from the map");
    return;
  }
  NewLevelConfig* first = FirstLevel();
  std::vector<MenuNode> nodes = FindMenuNodes();
  if (!nodes.empty()) {
    // The node of the first level, else the first node of the map.
    MenuNode pick = nodes.front();
    for (auto& n : nodes) {
      const TypeInfo* type = TypeRegistry::Find("ScenarioNode");
      const FieldInfo* f = type ? type->FindField("levelConfig") : nullptr;
      // The field is read by reflection and compared with the first level's name; if several nodes
      // match, the last one is taken.
      if (f && first && f->write(*n.node) == Value(first->name)) pick = n;
    }
    // Set before the command runs, so the node is opened once and later frames only wait.
    m_menuHopDone = true;
    Log::Info("Autopilot: opening the first level from the map");
    pick.open->invoke(*pick.node, Value());
    return;
  }
  if (m_menuTime >= menuPatience) {
    m_menuHopDone = true;
    Log::Warning("Autopilot: the map has no level node to open; loading the level scene directly");
    GameManager::setCurrentLevelConfig(first);
    SceneManager::LoadScene(SceneNames::kLevel);
  }
}

// The player must always see the ball: count the frames of play it spends outside the
// main camera's view (a margin of 2 % of the screen on every side).
void Autopilot::WatchTheBallOnScreen(const Ball& ball) {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vec3 v = cam->WorldToViewportPoint(ball.transform()->position());
  const float m = 0.02f;
  // A depth of zero or less means behind the camera, where x and y could still fall inside the
  // screen range.
  if (v.z <= 0.f || v.x < m || v.x > 1.f - m || v.y < m || v.y > 1.f - m) ++m_offScreenFrames;
}

void Autopilot::Drive() {
  GameManager* gm = GameManager::Instance();
  Ball* ball = dynamic_cast<Ball*>(gm->ball.get());
  if (!ball) return;
  // Tested before the play-mode check below, which could otherwise return first and hide the
  // failure.
  if (gm->state() == GameState::Gameover) {
    Fail(gm->timeLeft() <= 0 ? "the clock ran out" : "the ball was killed at point " + std::to_string(m_index));
    return;
  }
  // A retry puts the ball back at the segment's start: its route starts again too.
  if (gm->state() == GameState::Restarting) m_checkpoint = nullptr;
  if (!gm->inPlayMode() || gm->paused) return;
  m_played += Time::deltaTime();
  WatchTheBallOnScreen(*ball);
  Checkpoint* cp = gm->currentCheckpoint.get();
  if (!cp) return;
  // Also true after a retry or a scene load, which clear m_checkpoint, so the same checkpoint
  // starts again from point 0.
  if (cp != m_checkpoint.get()) {
    m_checkpoint = cp;
    m_index = 0;
    m_segmentTime = 0;
    m_followValid = false;
  }
  m_segmentTime += Time::deltaTime();
  AutopilotRoute* route = cp->GetComponent<AutopilotRoute>();
  if (!route) route = cp->gameObject()->GetComponentInChildren<AutopilotRoute>();
  if (!route || route->points.empty()) {
    Fail("it has no autopilot route");
    return;
  }
  // Counts unpaused play time since the segment began, including time spent waiting at points.
  if (m_segmentTime > route->timeLimit) {
    Fail("the gate was not reached in " + std::to_string(static_cast<int>(route->timeLimit)) + " s (stuck before point " +
         std::to_string(m_index) + ")");
    return;
  }
  Rigidbody* body = ball->m_Rigidbody();
  const Vec3 pos = ball->transform()->position();
  const Vec3 vel = body ? body->velocity() : Vec3(0.f);
  if (logEvery > 0 && (m_logTimer += Time::deltaTime()) >= logEvery) {
    m_logTimer = 0;
    char line[200];
    std::snprintf(line, sizeof line, "Autopilot: %s point %zu ball (%.2f, %.2f, %.2f) speed (%.2f, %.2f, %.2f)%s", SegmentName().c_str(),
                  m_index, pos.x, pos.y, pos.z, vel.x, vel.y, vel.z, ball->isGrounded ? " grounded" : "");
    Log::Info(line);
  }

  // Points already reached fall behind; a point's wait holds the ball at it.
  while (m_index < route->points.size()) {
    AutopilotRoutePoint* p = route->points[m_index].get();
    if (!p) {
      ++m_index;
      continue;
    }
    const Vec3 target = p->follow ? p->follow->position() : p->transform()->position();
    Vec3 d = target - pos;
    // Distance is measured on the ground plane; height counts only through minHeight.
    d.y = 0;
    const bool waitOk = p->WaitSatisfied() && (!p->waitForDoor || DoorOpen(*cp)) && pos.y >= p->minHeight;
    // A point on a moving object is passed at any distance once its waits and minHeight are met.
    const bool close = glm::length(d) <= p->radius || (p->follow && waitOk);
    if (!(close && waitOk)) break;
    if (p->jump) ball->Jump();
    ++m_index;
    // The next point may follow something else; a speed worked out from the old position would be
    // false.
    m_followValid = false;
  }
  // Past the last point the ball gets no input, but the segment's time limit still runs until a
  // new checkpoint takes over.
  if (m_index >= route->points.size()) {
    ball->Move(0, 0);
    return;
  }
  AutopilotRoutePoint* p = route->points[m_index].get();
  const bool waitOk = p->WaitSatisfied() && (!p->waitForDoor || DoorOpen(*cp));
  Vec3 target = p->follow ? p->follow->position() : p->transform()->position();
  Vec3 carrier(0.f);
  if (p->follow) {
    const float dt = Time::deltaTime();
    // The platform's speed from two frames: 0.1 units in 0.02 s is 5 units per second. The first
    // frame has no earlier position and leaves it at zero.
    if (m_followValid && dt > 0) carrier = (target - m_followLast) / dt;
    m_followLast = target;
    m_followValid = true;
    carrier.y = 0;
    // Once aboard, the platform carries the ball itself: steer relative to it.
    for (Transform* t = ball->transform()->parent(); t; t = t->parent())
      if (t == p->follow.get()) carrier = Vec3(0.f);
  }
  Vec3 d = target - pos;
  d.y = 0;
  const float dist = glm::length(d);
  float speed = p->speed;
  // The highest speed from which a braking of 2.5 stops the ball 0.1 short of the target, by v =
  // sqrt(2as). At a distance of 2.1 it is sqrt(10), about 3.16; at 0.1 or less it is zero.
  if (p->stop || !waitOk || p->follow) speed = std::min(speed, std::sqrt(2.f * 2.5f * std::max(dist - 0.1f, 0.f)));
  Vec3 desired = dist > 1e-3f ? d / dist * speed : Vec3(0.f);
  desired += carrier;
  // Pushes in proportion to the velocity error: wanting 4 at a speed of 3 with a gain of 0.5 gives
  // 0.5. A ball that is too fast gets a push backwards.
  Vec3 input = (desired - Vec3(vel.x, 0, vel.z)) * steerGain;
  // Keeps the direction and limits the strength: (3, 4) becomes (0.6, 0.8).
  if (glm::length(input) > 1.f) input = glm::normalize(input);
  ball->Move(input.x, input.z);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAutopilotTypes() {
  Register<Autopilot>("Autopilot", "Component")
                 .Field("quitWhenDone", &Autopilot::quitWhenDone)
                 .Field("steerGain", &Autopilot::steerGain)
                 .Field("menuPatience", &Autopilot::menuPatience)
                 .Field("logEvery", &Autopilot::logEvery);
}

}  // namespace game
