#include "engine/physics/ContactTracker.h"

#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// Manifold points linger up to the breaking threshold (0.02); only nearer ones touch.
constexpr float kTouchDistance = 0.01f;

Vec3 VelocityOf(const PhysObject* info) {
  return info && info->rb ? info->rb->preStepVelocity : Vec3(0.f);
}
}  // namespace

namespace {
// Penetrating points of a trigger pair where the bodies stand now. A refreshed manifold
// is no good for triggers: it drops points that slid more than its breaking threshold,
// which made a body moving inside a volume leave and re-enter it.
struct TriggerPoints : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* body0;
  btPersistentManifold* out;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper*, int, int index1) override {
    if (cp.getDistance() >= 0.f) return 0;
    btManifoldPoint p = cp;
    if (w0->getCollisionObject() == body0) {
      p.m_index0 = index0;
      p.m_index1 = index1;
    } else {  // reported the other way round
      p.m_index0 = index1;
      p.m_index1 = index0;
      std::swap(p.m_positionWorldOnA, p.m_positionWorldOnB);
      p.m_normalWorldOnB = -p.m_normalWorldOnB;
    }
    if (out->getNumContacts() < MANIFOLD_CACHE_SIZE) out->addManifoldPoint(p);
    return 0;
  }
};
}  // namespace

void ContactTracker::Scan(btCollisionWorld* world, btCollisionDispatcher* dispatcher, uint64_t step) {
  m_freshOrder.clear();
  const int n = dispatcher->getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(m);
    auto* infoA = static_cast<const PhysObject*>(manifold->getBody0()->getUserPointer());
    auto* infoB = static_cast<const PhysObject*>(manifold->getBody1()->getUserPointer());
    if (!infoA || !infoB) continue;
    const bool trigger = infoA->trigger || infoB->trigger;
    btPersistentManifold fresh(manifold->getBody0(), manifold->getBody1(), 0, manifold->getContactBreakingThreshold(),
                               manifold->getContactProcessingThreshold());
    if (trigger) {
      TriggerPoints cb;
      cb.body0 = manifold->getBody0();
      cb.out = &fresh;
      world->contactPairTest(const_cast<btCollisionObject*>(manifold->getBody0()),
                             const_cast<btCollisionObject*>(manifold->getBody1()), cb);
      manifold = &fresh;
    } else if (manifold->getNumContacts() > 0 && (manifold->getBody0()->isActive() || manifold->getBody1()->isActive())) {
      // Distances are from before the step moved the bodies: measure them again, so a
      // contact starts in the step that made it (with the velocity from before it).
      // Pairs of sleeping bodies have not moved.
      manifold->refreshContactPoints(manifold->getBody0()->getWorldTransform(), manifold->getBody1()->getWorldTransform());
    }
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    Collider *lastA = nullptr, *lastB = nullptr;
    Pair* last = nullptr;
    bool inserted = false;
    for (int p = 0; p < points; ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      const float d = pt.getDistance();
      if (trigger ? d >= 0.f : d >= kTouchDistance) continue;
      Collider* a = infoA->ColliderAt(pt.m_index0, pt.getPositionWorldOnA());
      Collider* b = infoB->ColliderAt(pt.m_index1, pt.getPositionWorldOnB());
      if (!a || !b || a == b) continue;
      // Points of one manifold mostly belong to one pair: look it up once.
      if (a != lastA || b != lastB) {
        const uint64_t ia = a->instanceId(), ib = b->instanceId();
        const Key key{std::min(ia, ib), std::max(ia, ib)};
        auto [it, isNew] = m_pairs.try_emplace(key);
        last = &it->second;
        lastA = a;
        lastB = b;
        inserted = isNew;
        if (isNew) m_freshOrder.push_back(key);
      } else {
        inserted = false;
      }
      Pair& pair = *last;
      if (inserted) {
        pair.event.trigger = trigger;
        pair.event.a = a;
        pair.event.b = b;
        pair.event.ha = a;
        pair.event.hb = b;
        pair.event.velocityA = VelocityOf(infoA);
        pair.event.velocityB = VelocityOf(infoB);
        pair.fresh = true;
      }
      pair.stamp = step;
      if (pair.fresh && !trigger) {
        ContactPoint c;
        c.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        c.normal = FromBt(pt.m_normalWorldOnB);
        c.separation = d;
        if (pair.event.a != a) c.normal = -c.normal;  // stored from b towards a
        pair.event.contacts.push_back(c);
      }
    }
  }
  // Pairs not seen this step ended.
  for (auto it = m_pairs.begin(); it != m_pairs.end();) {
    if (it->second.stamp != step) {
      ContactEvent e = std::move(it->second.event);
      e.enter = false;
      e.contacts.clear();
      m_queue.push_back(std::move(e));
      it = m_pairs.erase(it);
    } else {
      ++it;
    }
  }
  for (const Key& k : m_freshOrder) {
    Pair& pair = m_pairs[k];
    pair.fresh = false;
    pair.event.enter = true;
    m_queue.push_back(pair.event);
    pair.event.contacts.clear();
  }
}

void ContactTracker::Drop(uint64_t id) {
  for (auto it = m_pairs.begin(); it != m_pairs.end();) {
    if (it->first.lo == id || it->first.hi == id) {
      ContactEvent e = std::move(it->second.event);
      e.enter = false;
      e.contacts.clear();
      m_queue.push_back(std::move(e));
      it = m_pairs.erase(it);
    } else {
      ++it;
    }
  }
}

void ContactTracker::Flush(const Deliver& deliver) {
  if (m_delivering) return;  // the outer flush picks new events up
  m_delivering = true;
  for (size_t guard = 0; !m_queue.empty() && guard < 64; ++guard) {
    auto batch = std::move(m_queue);
    m_queue.clear();
    for (const ContactEvent& e : batch) deliver(e);
  }
  m_queue.clear();
  m_delivering = false;
}

void ContactTracker::Clear() {
  m_pairs.clear();
  m_queue.clear();
}

}  // namespace engine
