/*
 * Turns stored move input into torque on each fixed step and runs the ball's jump, death and
 * retry. Move only stores a direction and Jump starts a coroutine; FixedUpdate then reports the
 * input, refreshes isGrounded, applies the torque and offers the position for recording. m_Ready
 * gates that recording: Init sets it, BackToStart clears it, and BackToStartComplete sets it again
 * once the glide ends. Awake has to run first, because it fetches the manager and body the other
 * methods use.
 */
#include "game/player/Ball.h"

#include "engine/async/Tween.h"
#include "engine/async/TweenPath.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/Checkpoint.h"
#include "game/core/GameManager.h"
#include "game/util/CollectionExtension.h"

namespace game {

using namespace engine;


void Ball::Reset() {
  GroundRaycastMask = -1;  // no layer is named "Everything": every layer
  pathGizmosColor = CollectionExtension::randomColor();
}

void Ball::Awake() {
  PlayerBall::Awake();
  gameManager = GameManager::Instance();
  m_body = GetComponent<Rigidbody>();
  if (!m_body || !GetComponent<SphereCollider>()) Log::Error("Ball needs a Rigidbody and a SphereCollider", this);
  // moveSpeed caps the spin, not the travel speed, and is copied to the body once, here.
  if (m_body) m_body->maxAngularVelocity = moveSpeed;
  if (gameManager) {
    gameManager->OnRestart.Add(this, &Ball::GameManager_OnRestart);
    gameManager->OnLevelChange.Add(this, &Ball::GameManager_OnLevelChange);
  }
}

void Ball::Start() { Init(); }

void Ball::Init() {
  m_Ready = true;
  if (gameManager && gameManager->currentCheckpoint && gameManager->currentCheckpoint->respawn) {
    RestartPath(gameManager->currentCheckpoint->respawn->position());
    return;
  }
  if (!gameManager) startPos = transform()->position();  // lastPos is left: nothing records without a manager
  ClearPath();
}

// Input longer than 1 is scaled to unit length, so diagonals are no stronger: (1, 1) becomes about
// (0.71, 0, 0.71). Shorter input such as (0.5, 0) is kept, giving partial torque.
void Ball::Move(float horizontal, float vertical) {
  Vec3 d(horizontal, 0.f, vertical);
  const float len2 = glm::dot(d, d);
  if (len2 > 1.f) d /= std::sqrt(len2);
  moveDirection = d;
}

void Ball::Jump() {
  ++m_jumpsSinceStep;
  // A new press replaces the pending one, so the tolerance window restarts and two presses in the
  // air cannot both fire on landing.
  if (*m_jump) StopCoroutine(*m_jump);
  *m_jump = StartCoroutine(JumpRoutine());
}

// Tests isGrounded once per fixed step until the window runs out, then gives up without jumping.
// The first test comes before any wait, so a grounded ball jumps even with a tolerance of 0.
Routine Ball::JumpRoutine() {
  float elapsed = 0.f;
  for (;;) {
    if (isGrounded) {
      PerformJump();
      co_return;
    }
    co_await NextFixedStep();
    elapsed += Time::deltaTime();
    if (elapsed >= jumpToleranceTime) co_return;
  }
}

void Ball::FixedUpdate() {
  // The override is applied before the event is raised, so listeners see the move that is really
  // used. The first step has index 0, as m_steps is incremented afterwards.
  if (stepInputOverride) moveDirection = stepInputOverride(m_steps);
  if (OnStepInput.Count() > 0) OnStepInput(StepInput{moveDirection, m_jumpsSinceStep});
  m_jumpsSinceStep = 0;
  ++m_steps;
  // Cast along world down, since the ball's own axes turn as it rolls.
  isGrounded = Physics::Raycast(transform()->position(), Vec3(0, -1, 0), GroundRaycastLength, GroundRaycastMask);
  PerformMoviment();
  TryRecordPosition();
}

// The torque axis is the input turned a quarter about y: input (0, 0, 1) gives torque along +x,
// which rolls the ball towards +z.
void Ball::PerformMoviment() {
  // The latest input drives every step until the next Move replaces it: the controls call
  // Move once a frame, and a frame may hold several steps (or none), so clearing it after
  // one step made the ball weaker below 50 frames a second.
  if (m_body) m_body->AddTorque(Vec3(moveDirection.z, 0.f, -moveDirection.x) * moveAcceleration, ForceMode::Force);
}

void Ball::PerformJump() {
  if (!m_body) return;
  const Vec3 v = m_body->velocity();
  // Drops the vertical speed first, so a jump is equally strong whether the ball was falling or
  // rising.
  m_body->setVelocity(Vec3(v.x, 0.f, v.z));
  m_body->AddForce(Vec3(0.f, jumpForce, 0.f), ForceMode::Impulse);
}

void Ball::TryRecordPosition() {
  if (!m_Ready || !gameManager || !gameManager->inPlayMode()) return;
  RecordPosition(transform()->position(), minDistance);
}

void Ball::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (other->CompareTag("Kill"))
    OnGetKilled();
  else if (other->CompareTag("Finish"))
    onReachEnd();
}

void Ball::OnGetKilled() {
  moveDirection = Vec3(0.f);
  if (m_body) m_body->setIsKinematic(true);
  onGetKilled();
}

void Ball::GameManager_OnRestart() { BackToStart(); }

void Ball::GameManager_OnLevelChange(Checkpoint* checkpoint) {
  if (checkpoint && checkpoint->respawn)
    RestartPath(checkpoint->respawn->position());
  else
    ClearPath();
}

void Ball::BackToStart() {
  // Cleared before the glide so that the way back is not recorded as new path.
  m_Ready = false;
  moveDirection = Vec3(0.f);  // the controls fall silent until the next countdown ends
  if (m_body) {
    m_body->setIsKinematic(true);
    m_body->setVelocity(Vec3(0.f));
  }
  // With the collider off, the glide can pass through obstacles.
  if (auto* col = GetComponent<SphereCollider>()) col->setEnabled(false);
  // The ball may be destroyed before the glide ends, so the callback holds a handle and tests it.
  Handle<Ball> self(this);
  // On the fixed steps (a retry resumes a paused game, and none pauses while the level
  // restarts, so the ball still comes back at once).
  GlideBack(transform())
      .OnComplete([self] {
        if (self) self->BackToStartComplete();
      });
}

void Ball::BackToStartComplete() {
  m_Ready = true;
  // Move may have stored input during the glide; left in place, it would roll the ball at once.
  moveDirection = Vec3(0.f);
  if (m_body) {
    m_body->setIsKinematic(false);
    m_body->setVelocity(Vec3(0.f));
  }
  if (auto* col = GetComponent<SphereCollider>()) col->setEnabled(true);
  ClearPath();
}

void Ball::OnDrawGizmos() {
  DrawPathGizmos(*this, pathGizmosColor);
  if (travelledPaths.size() > 1) {
    TweenPath path(travelledPaths, 10);
    Vec3 prev = path.PointAt(0);
    // Draws 40 straight pieces, each covering 0.025 of the path.
    for (int i = 1; i <= 40; ++i) {
      Vec3 next = path.PointAt(i / 40.f);
      Gizmos::DrawLine(prev, next);
      prev = next;
    }
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBallTypes() {
  Register<Ball>("Ball", "PlayerBall")
                        .Field("moveAcceleration", &Ball::moveAcceleration)
                        .Field("moveSpeed", &Ball::moveSpeed)
                        .Field("jumpForce", &Ball::jumpForce)
                        .Field("jumpToleranceTime", &Ball::jumpToleranceTime)
                        .Field("GroundRaycastLength", &Ball::GroundRaycastLength)
                        .Field("GroundRaycastMask", &Ball::GroundRaycastMask)
                        .Field("minDistance", &Ball::minDistance)
                        .Field("pathGizmosColor", &Ball::pathGizmosColor)
                        .Field("isGrounded", &Ball::isGrounded, {.readOnly = true})
                        .Field("moveDirection", &Ball::moveDirection, {.readOnly = true})
                        .Field("m_Ready", &Ball::m_Ready, {.readOnly = true, .space = 8})
                        .Property("ready", &Ball::ready, &Ball::setReady)
                        .Property("isGrounded", +[](const Ball& b) { return Value(b.isGrounded); })
                        .Command("Jump", &Ball::Jump)
                        .Command("Init", &Ball::Init)
                        .Command("BackToStart", &Ball::BackToStart)
                        .Command("Reset", &Ball::Reset);
}

}  // namespace game
