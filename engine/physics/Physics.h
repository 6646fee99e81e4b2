#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Scene-wide physics settings and queries of the current runtime's world.
class Physics {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int DefaultRaycastLayers = -1;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static Vec3 gravity();  // (0, -9.81, 0) unless set
  static void setGravity(const Vec3& g);
  static bool queriesHitTriggers();  // true unless set
  static void setQueriesHitTriggers(bool value);

  // The layer collision matrix: colliders on ignored layer pairs pass through each other.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  // The nearest collider hit by the ray within maxDistance whose layer is in
  // layerMask. The direction need not be unit length; a ray starting inside a
  // collider does not hit that collider.
  static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                      int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray passes, nearest first, once each.
  static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
                                            int layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Mirrors moved transforms into the world now (queries do it themselves).
  static void SyncTransforms();
};

}  // namespace engine
