#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Gizmos.h"
#include "game/core/PathRecorder.h"

namespace game {

class GameManager;

// A loose physics object: the first fall into a kill volume grants extra seconds; on a
// retry it glides back along the path it was pushed along, ready to be used again.
class BonusTime : public engine::Component, public engine::GizmoDrawer, public PathRecorder {
  TILTRUN_COMPONENT(BonusTime)
 public:
  std::string tagGround = "Kill";
  float extraTime = 30.f;
  float minDistance = 15.f;  // squared distance between recorded points
  engine::Color pathGizmosColor{1, 1, 1, 1};

  float lastPathDistance = 0.f;
  bool m_Ready = true;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  bool pointsHasGived = false;
  engine::Handle<GameManager> gameManager;

  bool ready() const { return m_Ready; }
  void setReady(bool v) { m_Ready = v; }
  void BackToStart();
  void BackToStartComplete();
  void TryRecordPosition();
  void GameManager_OnRestart();
  void Reset();
  void OnDrawGizmos() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  static constexpr float kFirstRecord = 2.f, kRecordEvery = 0.5f;  // seconds
  bool m_subscribed = false;
  engine::Routine SamplePath();
  engine::Transient<engine::Coroutine> m_sampling;
};

}  // namespace game
