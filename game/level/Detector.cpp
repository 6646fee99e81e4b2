/*
 * Passes trigger and collision callbacks through one tag filter and invokes the scene event that
 * belongs to each. Triggers are judged by the collider's own object, solid contacts by the object
 * BodyObject picks. No contact is stored, so an exit is filtered by the tag at that moment, not
 * the one at entry.
 */
#include "game/level/Detector.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// A solid contact names the other body's object (its rigid body's, when it has one).
const engine::GameObject* BodyObject(const engine::Collision& c) {
  // For a collider on an untagged child of a tagged rigid body, the body's tag decides here, while
  // a trigger contact would test the child's.
  if (c.rigidbody) return c.rigidbody->gameObject();
  return c.gameObject;
}
}  // namespace

void Detector::Awake() {
  // Only a warning: the component stays in place and its events remain wired.
  if (!GetComponent<engine::Collider>()) engine::Log::Warning("Detector has no collider to detect with", gameObject());
}

bool Detector::Counts(const engine::GameObject* other) const {
  // The empty filter is tested first, so it accepts even a null object; with a tag set, null never
  // counts.
  return TagAtivar.empty() || (other && other->CompareTag(TagAtivar));
}

void Detector::OnTriggerEnter(engine::Collider* other) {
  // A null collider is passed on as a null object, leaving the decision to Counts.
  if (Counts(other ? other->gameObject() : nullptr)) m_OnTriggerEnter.Invoke();
}

void Detector::OnTriggerExit(engine::Collider* other) {
  if (Counts(other ? other->gameObject() : nullptr)) m_OnTriggerExit.Invoke();
}

void Detector::OnCollisionEnter(const engine::Collision& collision) {
  if (Counts(BodyObject(collision))) m_OnCollisionEnter.Invoke();
}

void Detector::OnCollisionExit(const engine::Collision& collision) {
  if (Counts(BodyObject(collision))) m_OnCollisionExit.Invoke();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterDetectorTypes() {
  engine::Register<Detector>("Detector", "Component")
                 .Field("TagAtivar", &Detector::TagAtivar)
                 .Field("m_OnCollisionEnter", &Detector::m_OnCollisionEnter)
                 .Field("m_OnCollisionExit", &Detector::m_OnCollisionExit)
                 .Field("m_OnTriggerEnter", &Detector::m_OnTriggerEnter)
                 .Field("m_OnTriggerExit", &Detector::m_OnTriggerExit);
}

}  // namespace game
