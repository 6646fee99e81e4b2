#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

class btCollisionDispatcher;
class btCollisionWorld;

namespace engine {

struct ColliderBody;

// One contact change between two colliders, for both of them.
struct ContactEvent {
  bool enter = true;
  bool trigger = false;
  Collider* a = nullptr;
  Collider* b = nullptr;
  Handle<Collider> ha, hb;
  std::vector<ContactPoint> contacts;  // normals point from b to a
  Vec3 velocityA{0.f}, velocityB{0.f};
};

// Remembers which collider pairs touch, turns the dispatcher's manifolds after each
// step into enter / exit events, and queues exits of colliders that leave the world.
// Events are collected first and delivered afterwards, so callbacks may change the
// world freely.
class ContactTracker {
 public:
  using Deliver = std::function<void(const ContactEvent&)>;

  // Reads every manifold of the step numbered `step`.
  void Scan(btCollisionWorld* world, btCollisionDispatcher* dispatcher, uint64_t step);
  // Queues exits for every pair of `id` (a collider leaving the world).
  void Drop(uint64_t id);
  // Delivers queued events, including ones queued by the callbacks themselves.
  void Flush(const Deliver& deliver);
  void Clear();
  bool delivering() const { return m_delivering; }
  size_t pairCount() const { return m_pairs.size(); }

 private:
  struct Key {
    uint64_t lo, hi;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
  };
  struct Pair {
    ContactEvent event;  // the enter event while fresh; kept for the exit
    uint64_t stamp = 0;
    bool fresh = true;
  };
  std::unordered_map<Key, Pair, KeyHash> m_pairs;
  std::vector<Key> m_freshOrder;
  std::vector<ContactEvent> m_queue;
  bool m_delivering = false;
};

}  // namespace engine
