#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "game/runner/FlipBook.h"

namespace game {

class GameController;
class InGameUI0;

// The runner's ninja: runs on the spot as a flip-book, jumps from the ground, strikes
// with the sword, throws shuriken and kunai, collects coins and weapons, and dies on an
// enemy met while running.
class PlayerController : public engine::Component {
  TILTRUN_COMPONENT(PlayerController)
 public:
  enum class playerStates { run = 0, jump = 1, ideal = 2, attack1 = 3, attack2 = 4, attack3 = 5, dead = 6 };

  TextureList runTextures, jumpTexture, attackTexture;
  // The renderer whose material shows the current frame.
  engine::Handle<engine::MeshRenderer> playerMaterial;
  float textureSlideCounter = 0;
  float runAnimationSpeed = 12, jumpAnimatedSpeed = 4, AttackAnimSpeed = 14;
  engine::Handle<engine::Transform> shootingTarget;
  engine::Handle<engine::GameObject> shuriken, kunai, deadEffect;
  int numberOfShuriken = 0, numberOfKunai = 0;
  engine::Handle<InGameUI0> InGameUiChild;
  engine::Handle<GameController> gameControllerInstance;
  bool canJump = true;
  float jumpForce = 500;

  static inline float playerHealthCount = 100;
  static inline playerStates presentPlayerState = playerStates::run;

  static constexpr float kJumpCost = 2;
  static constexpr float kAttackFrame = 3;  // the frame of an attack that lets the weapon go

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void Animate(float dt);
  void Release();
  engine::GameObject* Spawn(const engine::Handle<engine::GameObject>& original);
  engine::AudioSource* OwnSound() const { return GetComponent<engine::AudioSource>(); }
  bool canShoot = true, canShoot1 = true, canShoot2 = true;
};

}  // namespace game
