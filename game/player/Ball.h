#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gizmos.h"
#include "game/core/PathRecorder.h"
#include "game/core/PlayerBall.h"

namespace game {

class Checkpoint;
class GameManager;

// The player's ball: rolls under torque, jumps within a tolerance window, dies on kill
// volumes, records its path in the segment and glides back along it on a retry.
class Ball : public PlayerBall, public engine::GizmoDrawer, public PathRecorder {
  TILTRUN_COMPONENT(Ball)
 public:
  float moveAcceleration = 7.f;
  float moveSpeed = 25.f;
  float jumpForce = 20.f;
  float jumpToleranceTime = 0.5f;
  float GroundRaycastLength = 1.f;
  int GroundRaycastMask = -1;
  float minDistance = 15.f;  // squared
  engine::Color pathGizmosColor{1, 1, 1, 1};

  bool m_Ready = false;
  bool isGrounded = false;
  engine::Vec3 moveDirection{0.f};
  engine::Handle<GameManager> gameManager;

  engine::Event<> onReachEnd;

  engine::Rigidbody* m_Rigidbody() const override { return m_body.get(); }
  bool ready() const override { return m_Ready; }
  void setReady(bool v) { m_Ready = v; }

  void Move(float horizontal, float vertical);
  void Jump();
  void Init();
  void BackToStart();
  void BackToStartComplete();
  void PerformMoviment();
  void PerformJump();
  void TryRecordPosition();
  void OnGetKilled();
  void GameManager_OnRestart();
  void GameManager_OnLevelChange(Checkpoint* checkpoint);
  void Reset();
  void OnDrawGizmos() override;

 protected:
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  engine::Routine JumpRoutine();
  engine::Handle<engine::Rigidbody> m_body;
  engine::Transient<engine::Coroutine> m_jump;
};

}  // namespace game
