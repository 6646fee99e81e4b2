/*
 * Turns enter and exit notifications into four kinds of event by keeping a list of the colliders
 * now within the volume. Whether that list is empty is the active state, so the first arrival also
 * activates and the last departure also deactivates. Awake marks the object's collider as a
 * trigger, and the tag filter applies alike to arrivals and departures.
 */
#include "game/core/Trigger3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

using namespace engine;


Collider* Trigger3D::ColliderComponent() {
  if (!col3D) col3D = GetComponent<Collider>();
  return col3D.get();
}

void Trigger3D::Awake() {
  if (Collider* c = ColliderComponent())
    c->isTrigger = true;
  else
    Log::Error("Trigger3D needs a collider on the same object", this);
}

bool Trigger3D::Counts(Collider* other) const {
  return limitToTag.empty() || (other && other->gameObject() && other->gameObject()->CompareTag(limitToTag));
}

void Trigger3D::HandleEnter(Collider* other) {
  if (!Counts(other)) return;
  // Read before the list grows: going from 0 to 1 activates, while going from 1 to 2 raises only
  // the enter events.
  const bool wasActive = Active();
  inside.emplace_back(other);
  onEnter.Invoke(DescribeReference(other));
  m_onEnter(other);
  if (!wasActive) {
    onActivate.Invoke();
    m_onActivate();
  }
}

void Trigger3D::HandleExit(Collider* other) {
  if (!Counts(other)) return;
  const bool wasActive = Active();
  // Removes one entry at most, so a collider recorded twice needs two exits before it is gone.
  for (auto it = inside.begin(); it != inside.end(); ++it)
    if (it->get() == other) {
      inside.erase(it);
      break;
    }
  onExit.Invoke(DescribeReference(other));
  m_onExit(other);
  if (wasActive && !Active()) {
    onDeactivate.Invoke();
    m_onDeactivate();
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterTrigger3DTypes() {
  Register<Trigger3D>("Trigger3D", "Component")
                        .Field("limitToTag", &Trigger3D::limitToTag)
                        .Field("onActivate", &Trigger3D::onActivate, {.tooltip = "called when this trigger is activated by a 3d collider"})
                        .Field("onDeactivate", &Trigger3D::onDeactivate,
                               {.tooltip = "called when this trigger is deactivated by a 3d collider"})
                        .Field("onEnter", &Trigger3D::onEnter, {.tooltip = "called when a 3d collider enters this trigger"})
                        .Field("onExit", &Trigger3D::onExit, {.tooltip = "called when a 3d collider exists this trigger"})
                        .Property("Active", &Trigger3D::Active);
}

}  // namespace game
