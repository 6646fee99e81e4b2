#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  Vec3 point{0.f};
  // Points from the other collider towards the receiver (the way the receiver is pushed).
  Vec3 normal{0.f};
  float separation = 0.f;  // negative while the surfaces overlap
};

// What OnCollisionEnter / OnCollisionExit receive: the other party of the contact.
// The pointers are valid during the callback only.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's body, null for static geometry
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  std::vector<ContactPoint> contacts;  // empty on exit
  // Velocity of the other body minus that of the receiver, before the step that made
  // the contact: a ball landing on a floor gets an upward vector.
  Vec3 relativeVelocity{0.f};
};

// Result of a ray cast. The pointers are valid until the end of the frame.
struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0.f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
};

}  // namespace engine
