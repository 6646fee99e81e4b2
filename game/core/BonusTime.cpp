#include "game/core/BonusTime.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Tween.h"
#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameManager.h"
#include "game/util/CollectionExtension.h"

namespace game {

using namespace engine;


void BonusTime::Reset() { pathGizmosColor = CollectionExtension::randomColor(); }

void BonusTime::OnEnable() {
  gameManager = GameManager::Instance();
  if (gameManager) {
    gameManager->OnRestart.Add(this, &BonusTime::GameManager_OnRestart);
    m_subscribed = true;
  }
  *m_sampling = StartCoroutine(SamplePath());
  if (!m_Rigidbody) m_Rigidbody = GetComponent<Rigidbody>();
  RestartPath(transform()->position());
}

void BonusTime::OnDisable() {
  if (*m_sampling) StopCoroutine(*m_sampling);
  transform()->setPosition(startPos);
  travelledPaths.clear();
  if (gameManager && m_subscribed) gameManager->OnRestart.Remove(this, &BonusTime::GameManager_OnRestart);
  m_subscribed = false;
}

// The path is sampled 2 s after it is enabled, then every 0.5 s, counted in fixed steps
// from the step that enabled it (a FixedUpdate would only begin after its Start, at the
// next frame): the glide back follows the path, so it must be the same at any frame rate
// for a retry to play back.
Routine BonusTime::SamplePath() {
  long steps = 0;
  bool sampled = false;
  for (;;) {
    co_await EndOfFixedStep();
    const float wait = sampled ? kRecordEvery : kFirstRecord;
    if (++steps < std::max(1l, std::lround(wait / Time::fixedDeltaTime()))) continue;
    steps = 0;
    sampled = true;
    TryRecordPosition();
  }
}

void BonusTime::TryRecordPosition() {
  if (!m_Ready || !gameManager || !gameManager->inPlayMode()) return;
  lastPathDistance = RecordPosition(transform()->position(), minDistance);
}

void BonusTime::OnTriggerEnter(Collider* other) {
  if (!other || !other->CompareTag(tagGround) || pointsHasGived) return;
  if (m_Rigidbody) m_Rigidbody->setIsKinematic(true);
  GameManager::AddExtraTime(extraTime);
  pointsHasGived = true;
}

void BonusTime::GameManager_OnRestart() { BackToStart(); }

void BonusTime::BackToStart() {
  if (m_Rigidbody) {
    m_Rigidbody->setIsKinematic(true);
    m_Rigidbody->setVelocity(Vec3(0.f));
  }
  m_Ready = false;
  const std::vector<Vec3> points = RewindPoints();
  Handle<BonusTime> self(this);
  GlideBack(transform()).OnComplete([self] {
    if (self) self->BackToStartComplete();
  });
  // The second, longer glide of the table-driven front end (ease-out exponential).
  Value args{{"time", 1.5}, {"oncomplete", "BackToStartComplete"}};
  if (points.size() == 1) {
    args["position"] = Value::array({points[0].x, points[0].y, points[0].z});
  } else {
    Value path = Value::array();
    for (const Vec3& p : points) path.push_back(Value::array({p.x, p.y, p.z}));
    args["path"] = path;
  }
  Tween::FromTable(gameObject(), "MoveTo", args).SetFixedStep();
}

void BonusTime::BackToStartComplete() {
  if (m_Rigidbody) m_Rigidbody->setVelocity(Vec3(0.f));
  m_Ready = true;
  pointsHasGived = false;
  if (m_Rigidbody) m_Rigidbody->setIsKinematic(false);
  ClearPath();
}

void BonusTime::OnDrawGizmos() { DrawPathGizmos(*this, pathGizmosColor); }

// Reflection of this file's types; the folder's list calls it.
void RegisterBonusTimeTypes() {
  Register<BonusTime>("BonusTime", "Component")
                        .Field("tagGround", &BonusTime::tagGround, {.header = "Configs"})
                        .Field("extraTime", &BonusTime::extraTime)
                        .Field("minDistance", &BonusTime::minDistance)
                        .Field("pathGizmosColor", &BonusTime::pathGizmosColor)
                        .Field("lastPathDistance", &BonusTime::lastPathDistance, {.readOnly = true})
                        .Field("m_Ready", &BonusTime::m_Ready, {.readOnly = true})
                        .Property("ready", &BonusTime::ready, &BonusTime::setReady)
                        .Command("BackToStart", &BonusTime::BackToStart)
                        .Command("BackToStartComplete", &BonusTime::BackToStartComplete)
                        .Command("TryRecordPosition", &BonusTime::TryRecordPosition)
                        .Command("Reset", &BonusTime::Reset);
}

}  // namespace game
