/*
 * Turns the ball's entry into two trigger volumes into static events that carry the checkpoint
 * concerned. Start subscribes to the triggers and to the game manager's state changes, and
 * OnDestroy undoes it. Reaching the activator is reported once, until a restart closes the door
 * and arms the checkpoint again.
 */
#include "game/core/Checkpoint.h"

#include "engine/core/GameObject.h"
#include "engine/render/Gizmos.h"
#include "game/core/Door.h"
#include "game/core/GameManager.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/Trigger3D.h"
#include "game/util/CollectionExtension.h"
#include "game/util/ExposeAttribute.h"

namespace game {

using namespace engine;

// Shared by all checkpoints: a listener subscribes once and tells them apart by the pointer it
// receives.
Event<Checkpoint*> Checkpoint::OnPlayerEnter;
Event<Checkpoint*> Checkpoint::OnPlayerExit;
bool Checkpoint::s_showGizmos = false;


void Checkpoint::Activate() {
  if (targetObject) targetObject->SetActive(true);
}
void Checkpoint::Deactivate() {
  if (targetObject) targetObject->SetActive(false);
}

// Overwrites the target and colour already set. Only direct children are searched, and if none has
// the tag the earlier respawn stays.
void Checkpoint::Reset() {
  gizmosColor = CollectionExtension::randomColor();
  targetObject = gameObject();
  for (Transform* child : transform()->children())
    if (child->gameObject()->CompareTag("Respawn")) {
      respawn = child;
      break;
    }
}

void Checkpoint::OnDrawGizmos() {
  // The flag is static, so switching it through one checkpoint's property shows or hides the
  // spheres of all of them.
  if (!s_showGizmos || !respawn) return;
  // Alpha is fixed at one half, whatever the stored colour says.
  Gizmos::setColor(Color(gizmosColor.r, gizmosColor.g, gizmosColor.b, 0.5f));
  Gizmos::DrawSphere(respawn->position(), 0.7f);
}

void Checkpoint::Start() {
  if (activator) activator->OnEnter().Add(this, &Checkpoint::Activator_OnPlayerEnter);
  if (deactivator) deactivator->OnEnter().Add(this, &Checkpoint::Deactivator_OnPlayerExit);
  if (GameManager* gm = GameManager::Instance()) gm->OnGameStateChange.Add(this, &Checkpoint::GameManager_OnGameStateChange);
  m_wired = true;
}

void Checkpoint::OnDestroy() {
  // An object destroyed before its Start ran has subscribed to nothing, and returning here also
  // avoids asking for the game manager.
  if (!m_wired) return;
  if (activator) activator->OnEnter().Remove(this, &Checkpoint::Activator_OnPlayerEnter);
  if (deactivator) deactivator->OnEnter().Remove(this, &Checkpoint::Deactivator_OnPlayerExit);
  if (GameManager* gm = GameManager::Instance()) gm->OnGameStateChange.Remove(this, &Checkpoint::GameManager_OnGameStateChange);
}

void Checkpoint::Activator_OnPlayerEnter(Collider* collider) {
  if (playerAlreadyActivated || !collider || !collider->CompareTag(PLAYER_TAG)) return;
  // Set before the event fires, so a handler that leads back here cannot report the same arrival
  // twice.
  playerAlreadyActivated = true;
  OnPlayerEnter(this);
}

// Despite the name, this is bound to the deactivator's enter event. There is no latch, so each
// entry by the player is reported.
void Checkpoint::Deactivator_OnPlayerExit(Collider* collider) {
  if (!collider || !collider->CompareTag(PLAYER_TAG)) return;
  OnPlayerExit(this);
}

void Checkpoint::GameManager_OnGameStateChange(GameState state) {
  // Other states leave the door and the latch alone, so the gate stays used for the rest of the
  // attempt.
  if (state != GameState::Restarting) return;
  if (door) door->Close();
  playerAlreadyActivated = false;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCheckpointTypes() {
  Register<Checkpoint>("Checkpoint", "Component")
                        .Field("targetObject", &Checkpoint::targetObject)
                        .Field("nextCheckpoint", &Checkpoint::nextCheckpoint)
                        .Field("levelConfig", &Checkpoint::levelConfig)
                        .Field("door", &Checkpoint::door)
                        .Field("activator", &Checkpoint::activator)
                        .Field("deactivator", &Checkpoint::deactivator)
                        .Field("respawn", &Checkpoint::respawn)
                        .Field("gizmosColor", &Checkpoint::gizmosColor)
                        .Property("showGizmos", &Checkpoint::showGizmosFlag, &Checkpoint::setShowGizmosFlag, ExposeAttribute(true))
                        .Command("Activate", &Checkpoint::Activate)
                        .Command("Deactivate", &Checkpoint::Deactivate)
                        .Command("Reset", &Checkpoint::Reset);
}

}  // namespace game
