/*
 * Answers ray casts against the current physics world and forwards the global settings to it. A
 * cast is checked and normalised by Prepare, the world is reconciled with moved transforms, and
 * Bullet traces the segment through a callback that filters by layer and trigger flag. MakeHit
 * then maps the Bullet object and part index back to a collider. Reconciling has to come before
 * the trace, or the ray would meet bodies at outdated places.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Far enough for any level while keeping float precision along the ray.
constexpr float kLongestRay = 1e5f;

// Bit n of the mask stands for layer n: layer 3 passes mask 8, and a mask of -1 passes all 32
// layers. The & 31 keeps the shift within the width of the mask. Objects without a PhysObject are
// passed over, which lets MakeHit use that pointer unchecked.
bool Accepts(const btCollisionObject* o, uint32_t mask, bool triggers) {
  auto* info = static_cast<const PhysObject*>(o->getUserPointer());
  if (!info || !((mask >> (info->layer & 31)) & 1u)) return false;
  return triggers || !info->trigger;
}

struct Closest : btCollisionWorld::ClosestRayResultCallback {
  uint32_t mask;
  bool triggers;
  int part = -1;
  Closest(const btVector3& a, const btVector3& b, uint32_t m, bool t) : ClosestRayResultCallback(a, b), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet's closest-hit result does not keep the part index, so it is saved here. Bullet offers
    // only hits at least as near as the best so far, so the last part saved belongs to the object
    // finally kept.
    part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct All : btCollisionWorld::RayResultCallback {
  struct Hit {
    const btCollisionObject* object;
    int part;
    float fraction;
    btVector3 normal;
  };
  uint32_t mask;
  bool triggers;
  std::vector<Hit> hits;
  All(uint32_t m, bool t) : mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // Bullet may hand over the normal in the object's space; the body's rotation then turns it
    // into world space.
    const btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hits.push_back({r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1, r.m_hitFraction, n});
    m_collisionObject = r.m_collisionObject;
    // The returned fraction is where Bullet cuts the ray off. Returning the hit's own fraction
    // would lose colliders behind it.
    return 1.f;  // keep going
  }
};

// Checks the input, then makes the direction unit length, so distances are in world units however
// long the caller's vector was: (0, 3, 4) becomes (0, 0.6, 0.8). Bad numbers are logged, while a
// zero direction or a distance of zero or less just means no hit.
bool Prepare(const Vec3& origin, const Vec3& direction, float& maxDistance, Vec3& dir) {
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance)) {
    Log::Error("Ray cast with a non-finite origin, direction or distance");
    return false;
  }
  const float len = glm::length(direction);
  if (len <= 0.f || maxDistance <= 0.f) return false;
  dir = direction / len;
  // The default distance is infinite, and infinity times a zero component of the direction would
  // be NaN, so it is capped before the end point is computed.
  maxDistance = std::min(maxDistance, kLongestRay);
  return true;
}

RaycastHit MakeHit(const btCollisionObject* o, int part, const btVector3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  auto* info = static_cast<const PhysObject*>(o->getUserPointer());
  hit.point = FromBt(point);
  const float n = normal.length();
  // A zero-length normal stays zero, as dividing by its length would give NaN.
  hit.normal = n > 0 ? FromBt(normal / n) : Vec3(0.f);
  hit.distance = distance;
  // A compound's child index comes in the triangle slot; other shapes give -1 or a triangle.
  const bool compound = o->getCollisionShape()->isCompound();
  hit.collider = info->ColliderAt(compound ? part : -1, point);
  // Static geometry has no rb, so the hit's rigidbody stays null.
  if (info->rb) hit.rigidbody = info->rb->rigidbody;
  if (hit.collider) hit.transform = hit.collider->transform();
  return hit;
}

// An explicit Ignore or Collide overrides the world's setting; only UseGlobal looks at it.
bool Triggers(QueryTriggerInteraction q, const PhysicsWorld& w) {
  return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && w.queriesHitTriggers);
}
}  // namespace

Vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::setGravity(const Vec3& g) { PhysicsWorld::Current().setGravity(g); }
bool Physics::queriesHitTriggers() { return PhysicsWorld::Current().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool value) { PhysicsWorld::Current().queriesHitTriggers = value; }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Current().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { PhysicsWorld::Current().Reconcile(true); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  Vec3 dir;
  if (!Prepare(origin, direction, maxDistance, dir)) return false;
  PhysicsWorld& w = PhysicsWorld::Current();
  w.Reconcile();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  Closest cb(from, to, static_cast<uint32_t>(layerMask), Triggers(triggers, w));
  w.bulletWorld()->rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  // The fraction runs from 0 to 1 along the capped segment, so 0.25 of a 40 unit ray is a distance
  // of 10.
  hit = MakeHit(cb.m_collisionObject, cb.part, cb.m_hitPointWorld, cb.m_hitNormalWorld, cb.m_closestHitFraction * maxDistance);
  // The hit has been overwritten by now even when no collider was found for it, so callers should
  // read it only after true.
  return hit.collider != nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  Vec3 dir;
  if (!Prepare(origin, direction, maxDistance, dir)) return out;
  PhysicsWorld& w = PhysicsWorld::Current();
  w.Reconcile();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
  All cb(static_cast<uint32_t>(layerMask), Triggers(triggers, w));
  w.bulletWorld()->rayTest(from, to, cb);
  for (const auto& h : cb.hits) {
    RaycastHit hit = MakeHit(h.object, h.part, from.lerp(to, h.fraction), h.normal, h.fraction * maxDistance);
    if (!hit.collider) continue;
    // One hit per collider (a mesh reports each triangle it crosses): keep the nearest.
    auto same = std::find_if(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == hit.collider; });
    // Hits arrive in no promised order of distance, so a later one can be nearer: a mesh crossed
    // at 7 and then at 4 ends up with the hit at 4.
    if (same == out.end())
      out.push_back(hit);
    else if (hit.distance < same->distance)
      *same = hit;
  }
  // Bullet reports objects as its broadphase finds them, so nearest first needs this sort.
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPhysicsTypes() {
  // The numbers have to match the enumerators in the header.
  RegisterEnum<QueryTriggerInteraction>("QueryTriggerInteraction", {{"UseGlobal", 0}, {"Ignore", 1}, {"Collide", 2}});
}

}  // namespace engine
