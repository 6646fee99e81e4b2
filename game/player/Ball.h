#pragma once
#include <functional>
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

  // What one physics step of the ball was given: the move input it rolled with and the
  // Jump() calls made since the step before.
  struct StepInput {
    engine::Vec3 move{0.f};
    int jumps = 0;
  };
  // Raised at the start of every physics step with that step's input (replay recording).
  engine::Event<const StepInput&> OnStepInput;
  // When set, gives each step's move input instead of the last Move (replay playback).
  std::function<engine::Vec3(long long step)> stepInputOverride;
  // Physics steps the ball has run since it was created.
  long long stepCount() const { return m_steps; }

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
  long long m_steps = 0;
  int m_jumpsSinceStep = 0;
};

}  // namespace game
