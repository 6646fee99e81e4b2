/*
 * Drives the runner's figure as a small state machine kept in presentPlayerState. Update turns
 * keys and the HUD's flags into a state and rewinds the animation, then Animate shows the frame
 * and, during an attack, calls Release to let the weapon go. Ground contact ends a jump and allows
 * the next one, while triggers handle enemies, coins and weapon pick-ups. State and health are
 * static, shared by all instances and kept across scenes, so Start has to reset them.
 */
#include "game/runner/PlayerController.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/GameController.h"
#include "game/runner/InGameUI0.h"
#include "game/runner/RunnerWeapon.h"
#include "game/runner/SoundController.h"
#include "engine/render/MaterialCodec.h"

namespace game {

using engine::Input;
using engine::KeyCode;
using State = PlayerController::playerStates;

namespace {
// Matches part of a name, so a copy with something added to its name is still recognised.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
SoundController* Sounds() { return SoundController::Static(); }
}  // namespace

// A new run starts with full health and empty hands; weapons come from pick-ups.
void PlayerController::Start() {
  playerHealthCount = 100;
  numberOfShuriken = 0;
  numberOfKunai = 0;
  textureSlideCounter = 0;
  presentPlayerState = State::run;
  InGameUiChild = InGameUI0::staticInstance();
  gameControllerInstance = GameController::Find();
}

void PlayerController::Update() {
  // Paused (or slowed below normal): the figure ignores everything.
  if (!gameControllerInstance || gameControllerInstance->TimeScale < 1) return;
  // A body at rest may sleep; the coins and enemies sliding into it must still touch it.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->WakeUp();
  // The HUD may not have been there yet when Start ran, so the lookup is repeated until it
  // succeeds.
  if (!InGameUiChild) InGameUiChild = InGameUI0::staticInstance();
  InGameUI0* ui = InGameUiChild.get();
  // During a jump or a running sword strike the request is not taken and its flag stays set, so
  // the strike starts once the state allows it.
  if (ui && ui->isSwordAttack && presentPlayerState != State::attack1 && presentPlayerState != State::jump) {
    presentPlayerState = State::attack1;
    textureSlideCounter = 0;
    canShoot = true;
    ui->isSwordAttack = false;
  }
  // Unlike the sword, a throw may interrupt any state, a jump included. The key does not check the
  // count: with no shuriken the animation still plays, but Release throws nothing.
  if (Input::GetKeyDown(KeyCode::B) || (ui && ui->isShurikenAttack)) {
    presentPlayerState = State::attack2;
    textureSlideCounter = 0;
    canShoot1 = true;
    if (ui) ui->isShurikenAttack = false;
  }
  if (Input::GetKeyDown(KeyCode::N) || (ui && ui->isKunaiAttack)) {
    presentPlayerState = State::attack3;
    textureSlideCounter = 0;
    canShoot2 = true;
    if (ui) ui->isKunaiAttack = false;
  }
  // Checked after the attacks, so when both are asked for in one update the jump decides the
  // state. canJump stays false until OnCollisionEnter meets the ground, which rules out a second
  // jump in the air.
  if (canJump && (Input::GetKeyDown(KeyCode::Space) || (ui && ui->isJump))) {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce({0.f, jumpForce, 0.f});
    presentPlayerState = State::jump;
    textureSlideCounter = 0;
    if (ui) ui->isJump = false;
    canJump = false;
    // The figure's own sound is silenced in the air; landing sets its volume back to 1.
    if (auto* own = OwnSound()) own->volume = 0;
    if (auto* s = Sounds()) s->PlaySingleJumpSound();
    // Fifty jumps would use up the full 100; OnTriggerEnter is where the remaining health is
    // tested.
    playerHealthCount -= kJumpCost;
  }
  Animate(engine::Time::deltaTime());
}

// Running and jumping loop through FlipBook::Step, while an attack plays once. With eight attack
// frames at speed 14, the counter passes the last index, 7, after about half a second of game time
// and the figure runs again.
void PlayerController::Animate(float dt) {
  engine::MeshRenderer* r = playerMaterial.get();
  switch (presentPlayerState) {
    case State::run:
      FlipBook::Step(runTextures, textureSlideCounter, runAnimationSpeed, dt, r);
      break;
    case State::jump:
      FlipBook::Step(jumpTexture, textureSlideCounter, jumpAnimatedSpeed, dt, r);
      break;
    case State::attack1:
    case State::attack2:
    case State::attack3: {
      // The empty test must come first: size() is unsigned, so size() - 1 on an empty list would
      // wrap to a huge number and the attack would never end.
      if (attackTexture.empty() || textureSlideCounter > static_cast<float>(attackTexture.size() - 1)) {
        presentPlayerState = State::run;  // played once: back to running
        textureSlideCounter = 0;
        break;
      }
      FlipBook::Show(r, attackTexture, FlipBook::FrameAt(textureSlideCounter));
      textureSlideCounter += AttackAnimSpeed * dt;
      // True on every later frame of the attack too; the canShoot flags make the release happen
      // once. The list needs at least four frames, because with three the attack normally ends
      // before the counter reaches 3.
      if (textureSlideCounter >= kAttackFrame) Release();
      break;
    }
    default:
      break;
  }
}

// Places the copy at shootingTarget, or at the figure itself when none is set. Returns null when
// there is no original, so callers that use the result must test it.
engine::GameObject* PlayerController::Spawn(const engine::Handle<engine::GameObject>& original) {
  if (!original) return nullptr;
  engine::Transform* at = shootingTarget ? shootingTarget.get() : transform();
  return engine::Instantiate(original.get(), at->position(), at->rotation());
}

// The weapon of the attack leaves the hand, once per attack.
void PlayerController::Release() {
  if (presentPlayerState == State::attack1 && canShoot) {
    canShoot = false;
    // The sword borrows the shuriken object for its hit but takes none from numberOfShuriken.
    if (engine::GameObject* hit = Spawn(shuriken)) {
      // The sword's reach: an invisible body for a tenth of a second.
      for (auto* mr : hit->GetComponentsInChildren<engine::MeshRenderer>()) mr->setEnabled(false);
      hit->name = "SwordHit";
      if (auto* w = hit->GetComponent<RunnerWeapon>()) w->usedUp = false;
      engine::Destroy(hit, 0.1f);
    }
    if (auto* s = Sounds()) s->PlayAttack1();
  } else if (presentPlayerState == State::attack2 && canShoot1) {
    canShoot1 = false;
    // The count is tested here again because the key path starts the attack without looking at it.
    if (numberOfShuriken > 0) {
      Spawn(shuriken);
      --numberOfShuriken;
      if (auto* s = Sounds()) s->playWeaponThrow();
    }
  } else if (presentPlayerState == State::attack3 && canShoot2) {
    canShoot2 = false;
    if (numberOfKunai > 0) {
      Spawn(kunai);
      --numberOfKunai;
      if (auto* s = Sounds()) s->playWeaponThrow();
    }
  }
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !Has(collision.gameObject->name, "groundCollider")) return;
  // Only a jump is ended by landing; an attack begun in the air plays on to its end.
  if (presentPlayerState == State::jump) presentPlayerState = State::run;
  canJump = true;
  if (auto* own = OwnSound()) own->volume = 1;
}

// An enemy hurts only in the run state; a figure that is jumping or attacking passes this branch
// unharmed. Health never exceeds 100, so the hit takes it to 0 or below and the death branch
// follows in the same call.
void PlayerController::OnTriggerEnter(engine::Collider* other) {
  if (!other || presentPlayerState == State::dead) return;
  if (!InGameUiChild) InGameUiChild = InGameUI0::staticInstance();
  engine::GameObject* go = other->gameObject();
  if (Has(go->name, "Enemy") && presentPlayerState == State::run) {
    playerHealthCount -= 100;
    if (InGameUiChild) InGameUiChild->InGameKills = 0;
    if (deadEffect) {
      const engine::Vec3 at = transform()->position() - engine::Vec3(0.f, engine::Random::Range(0.f, 2.f), 0.f);
      engine::Instantiate(deadEffect.get(), at, engine::Quat(1.f, 0.f, 0.f, 0.f));
    }
    if (auto* s = Sounds()) s->Playhurt();
    for (engine::Transform* c : transform()->children())
      if (c->gameObject()->name == "player") {
        engine::Destroy(c->gameObject());  // the figure's look goes now, the body just after
        break;
      }
    engine::Destroy(gameObject(), 0.1f);
  }
  if (playerHealthCount <= 0) {
    if (InGameUiChild) InGameUiChild->GameEnd();
    // The dead state makes later triggers return at the top, so GameEnd is not called again for
    // this run.
    presentPlayerState = State::dead;
    if (auto* own = OwnSound()) own->Stop();
    engine::Destroy(gameObject());
    return;
  }
  // Coins are known by tag, weapon pick-ups by name; the else chain lets one object count once.
  if (Has(go->tag, "Coins")) {
    if (InGameUiChild) ++InGameUiChild->coins;
    if (auto* s = Sounds()) s->playCoinHit();
    engine::Destroy(go);
  } else if (Has(go->name, "KunaiPickUp")) {
    // The size of a pick-up is the stored value that the store raises: 2 at first, 4 after one
    // kunai purchase.
    numberOfKunai += engine::PlayerPrefs::GetInt("kunaiCount", 2);
    if (auto* s = Sounds()) s->playPickUp();
    engine::Destroy(go);
  } else if (Has(go->name, "ShurikenPickUp")) {
    numberOfShuriken += engine::PlayerPrefs::GetInt("shurikenCount", 5);
    if (auto* s = Sounds()) s->playPickUp();
    engine::Destroy(go);
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPlayerControllerTypes() {
  // The numbers repeat those of the enum in the header and must be changed together with them.
  engine::RegisterEnum<PlayerController::playerStates>(
      "playerStates", {{"run", 0}, {"jump", 1}, {"ideal", 2}, {"attack1", 3}, {"attack2", 4}, {"attack3", 5}, {"dead", 6}});
  engine::Register<PlayerController>("PlayerController", "Component")
      .Field("runTextures", &PlayerController::runTextures)
      .Field("jumpTexture", &PlayerController::jumpTexture)
      .Field("attackTexture", &PlayerController::attackTexture)
      .Field("playerMaterial", &PlayerController::playerMaterial)
      .Field("textureSlideCounter", &PlayerController::textureSlideCounter)
      .Field("runAnimationSpeed", &PlayerController::runAnimationSpeed)
      .Field("jumpAnimatedSpeed", &PlayerController::jumpAnimatedSpeed)
      .Field("AttackAnimSpeed", &PlayerController::AttackAnimSpeed)
      .Field("shootingTarget", &PlayerController::shootingTarget)
      .Field("shuriken", &PlayerController::shuriken)
      .Field("kunai", &PlayerController::kunai)
      .Field("numberOfShuriken", &PlayerController::numberOfShuriken)
      .Field("numberOfKunai", &PlayerController::numberOfKunai)
      .Field("canJump", &PlayerController::canJump)
      .Field("jumpForce", &PlayerController::jumpForce)
      .Field("deadEffect", &PlayerController::deadEffect);
}

}  // namespace game
