/*
 * Ties a collider's place in the physics world to its component callbacks: enabling adds it,
 * disabling or destroying removes it, and a new parent marks the structure dirty, since the
 * nearest Rigidbody above may now be another one.
 */
#include "engine/physics/Collider.h"

#include "engine/data/TypeInfo.h"

#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
}

Rigidbody* Collider::attachedRigidbody() const {
  if (*m_body) {
    // Reconcile can change m_body, so the pointer is tested again before it is followed.
    PhysicsWorld::Current().Reconcile();
    return *m_body && (*m_body)->owner ? (*m_body)->owner->rigidbody : nullptr;
  }
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().AddCollider(this); }
Collider::~Collider() {
  // Only a registered collider has a body to leave, and Existing() may return null.
  if (*m_body)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveCollider(this);
}
void Collider::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterColliderTypes() {
  Register<Collider>("Collider", "Component").Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
}

}  // namespace engine
