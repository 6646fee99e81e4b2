/*
 * Builds the boxes, floors and balls of the physics tests, advances the world in equal frames and
 * records contact callbacks. A test creates a Runtime, places its pieces, adds a ContactLog to the
 * objects it watches, calls Steps and then reads the counters.
 */
#pragma once
// Scene pieces shared by the physics tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace phystest {

using namespace engine;

// Seconds per frame, so 50 steps make one second.
constexpr double kStep = 0.02;

// Counts the contact callbacks its object receives.
class ContactLog : public Component {
  TILTRUN_COMPONENT(ContactLog)
 public:
  int triggerEnters = 0, triggerExits = 0, collisionEnters = 0, collisionExits = 0;
  std::vector<std::string> others;  // "+name" on enter, "-name" on exit
  // A copy, readable after the callback has returned; an exit leaves it as it is.
  Collision lastEnter;
  // Optional hooks, skipped while empty, for tests that act from inside a callback.
  std::function<void(Collider*)> onTriggerEnter;
  std::function<void(Collider*)> onTriggerExit;
  std::function<void(const Collision&)> onCollisionEnter;

 protected:
  void OnTriggerEnter(Collider* other) override {
    // Count and name are stored before the hook runs, because the hook may destroy the other
    // object or switch this one off.
    ++triggerEnters;
    others.push_back("+" + other->gameObject()->name);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit(Collider* other) override {
    ++triggerExits;
    others.push_back("-" + other->gameObject()->name);
    if (onTriggerExit) onTriggerExit(other);
  }
  void OnCollisionEnter(const Collision& c) override {
    ++collisionEnters;
    lastEnter = c;
    others.push_back("+" + c.gameObject->name);
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit(const Collision& c) override {
    ++collisionExits;
    others.push_back("-" + c.gameObject->name);
  }
};

// Gives a static collider until the caller adds a Rigidbody. The size goes to the collider and not
// to the transform's scale, so children attached later are not stretched.
inline GameObject* MakeBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->setPosition(position);
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return go;
}

// A floor slab whose top is at y = 0.
inline GameObject* MakeFloor(float halfSize = 50.f) { return MakeBox("Floor", {0, -0.5f, 0}, {halfSize * 2, 1, halfSize * 2}); }

// The position is the centre: a ball of the default radius rests on the floor at y = 0.5.
inline Rigidbody* MakeBall(const std::string& name, const Vec3& position, float radius = 0.5f, float mass = 1.f) {
  GameObject* go = GameObject::Create(name);
  go->transform()->setPosition(position);
  go->AddComponent<SphereCollider>()->radius = radius;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->mass = mass;
  return rb;
}

inline void Steps(Runtime& rt, int steps) {
  for (int i = 0; i < steps; ++i) rt.Frame(kStep);
}

}  // namespace phystest
