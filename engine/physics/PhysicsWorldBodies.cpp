// Rigid bodies of PhysicsWorld: building, kinematic switch, settings and teleports.
#include <algorithm>
#include <cmath>

#include <LinearMath/btTransformUtil.h>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------- bodies

void PhysicsWorld::RebuildBody(RigidbodyBody& b) {
  RemoveBodyFromWorld(b);
  Rigidbody* rb = b.rigidbody;
  Transform* t = rb->transform();
  const Vec3 p = t->position();
  const Quat q = t->rotation(), qi = glm::inverse(q);
  const Vec3 com = rb->m_centerOfMass;

  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  for (size_t i = 0; i < b.children.size(); ++i) {
    ColliderBody* cb = b.children[i];
    Transform* ct = cb->collider->transform();
    const Vec3 local = qi * (ct->TransformPoint(cb->collider->localCenter()) - p) - com;
    cb->localPose = btTransform(ToBt(glm::normalize(qi * ct->rotation())), ToBt(local));
    cb->childIndex = static_cast<int>(i);
    cb->syncedVersion = ct->version();
    b.compound->addChildShape(cb->localPose, cb->shape.get());
  }
  const bool direct = b.children.size() == 1 && SameTransform(b.children[0]->localPose, btTransform::getIdentity());
  b.bodyShape = direct ? b.children[0]->shape.get() : b.compound.get();

  const btTransform pose(ToBt(q), ToBt(p + q * com));
  if (!b.body) {
    b.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo ci(1.f, b.motion.get(), b.bodyShape, btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(ci);
    b.body->setUserPointer(&b.info);
    b.body->setSleepingThresholds(0.05f, 0.05f);
    b.body->setLinearVelocity(ToBt(rb->m_velocity));
    b.body->setAngularVelocity(ToBt(rb->m_angularVelocity));
    b.curPos = b.prevPos = b.lastGoodPos = p;
    b.curRot = b.prevRot = b.lastGoodRot = q;
  } else {
    b.body->setCollisionShape(b.bodyShape);
  }
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  b.motion->setWorldTransform(pose);
  b.syncedVersion = t->version();
  b.builtCom = com;
  b.layer = rb->gameObject()->layer();
  b.info.layer = b.layer;

  // Continuous collision: sweep a sphere a little smaller than the body's thinnest
  // half-extent whenever a step moves it further than half that.
  btVector3 mn, mx;
  b.bodyShape->getAabb(btTransform::getIdentity(), mn, mx);
  const btVector3 half = (mx - mn) * 0.5f;
  const float thin = b.children.empty() ? 0.f : std::max(0.f, std::min({half.x(), half.y(), half.z()}));
  b.body->setCcdSweptSphereRadius(thin * 0.9f);
  b.body->setCcdMotionThreshold(thin * 0.5f);

  b.shapeDirty = false;
  b.builtMass = -1.f;  // re-applied below
  SetKinematic(b, b.kinematic);
}

void PhysicsWorld::AddBodyToWorld(RigidbodyBody& b) {
  if (b.inWorld) return;
  m_world->addRigidBody(b.body.get(), GroupOf(b.layer), MaskOf(b.layer));
  b.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(RigidbodyBody& b) {
  if (!b.inWorld) return;
  m_world->removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::SetKinematic(RigidbodyBody& b, bool kinematic) {
  Rigidbody* rb = b.rigidbody;
  btRigidBody* body = b.body.get();
  const bool changed = kinematic != b.kinematic;
  RemoveBodyFromWorld(b);
  b.kinematic = kinematic;
  b.info.kind = kinematic ? PhysObject::Kind::Kinematic : PhysObject::Kind::Dynamic;
  int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (kinematic) {
    // The world-space inverse inertia must go too, or contacts still turn the body
    // inside the solver and a ball off its centre sinks through it.
    body->setMassProps(0.f, btVector3(0, 0, 0));
    body->updateInertiaTensor();
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  }
  if (changed) {
    // Neither way keeps the old motion: a body let go starts at rest.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }
  b.builtMass = -1.f;
  b.builtDt = -1.f;
  SyncBody(b, m_lastDt);
  AddBodyToWorld(b);
  if (kinematic) {
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->forceActivationState(ACTIVE_TAG);
    body->activate(true);
  }
  if (!kinematic) body->setGravity(rb->useGravity ? ToBt(m_gravity) : btVector3(0, 0, 0));
  for (ColliderBody* cb : b.triggers) {
    cb->info.kind = b.info.kind;
    if (cb->inWorld) m_world->refreshBroadphaseProxy(cb->object.get());
  }
}

void PhysicsWorld::Teleport(RigidbodyBody& b, const Vec3& position, const Quat& rotation) {
  const btTransform pose(ToBt(rotation), ToBt(position + rotation * b.builtCom));
  b.motion->setWorldTransform(pose);
  b.prevPos = b.curPos = b.lastGoodPos = position;
  b.prevRot = b.curRot = b.lastGoodRot = rotation;
  if (b.kinematic) {
    // Picked up by the next step, which gives the body the velocity of the move.
    b.movedByTransform = true;
    b.body->activate(true);
    m_movedStatics.push_back(b.body.get());
    return;
  }
  b.body->setWorldTransform(pose);
  b.body->setInterpolationWorldTransform(pose);
  if (b.inWorld) {
    m_world->updateSingleAabb(b.body.get());
    b.body->activate(true);
  }
}

// Mirrors the component's settings and a moved transform into the body.
void PhysicsWorld::SyncBody(RigidbodyBody& b, float dt) {
  Rigidbody* rb = b.rigidbody;
  btRigidBody* body = b.body.get();
  if (rb->isKinematic != b.kinematic) {
    SetKinematic(b, rb->isKinematic);
    return;
  }
  if (!b.kinematic && rb->mass != b.builtMass) {
    const float m = std::clamp(std::isfinite(rb->mass) ? rb->mass : 1.f, 1e-7f, 1e9f);
    btVector3 inertia(0, 0, 0);
    if (!b.children.empty()) b.bodyShape->calculateLocalInertia(m, inertia);
    if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0) || !IsFiniteBt(inertia)) inertia = btVector3(1, 1, 1) * (0.1f * m);
    body->setMassProps(m, inertia);
    body->updateInertiaTensor();
    b.builtMass = rb->mass;
  }
  if (rb->useGravity != b.builtGravity || b.builtMass < 0) {
    b.builtGravity = rb->useGravity;
    if (rb->useGravity)
      body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
      body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!b.kinematic) body->setGravity(rb->useGravity ? ToBt(m_gravity) : btVector3(0, 0, 0));
  }
  if (rb->drag != b.builtDrag || rb->angularDrag != b.builtAngularDrag || dt != b.builtDt) {
    // Per step the velocity loses drag × dt of itself; Bullet damps by (1 - d)^dt.
    auto damping = [dt](float drag) {
      if (!(drag > 0) || !(dt > 0)) return 0.f;
      const float keep = std::max(0.f, 1.f - drag * dt);
      return std::clamp(1.f - std::pow(keep, 1.f / dt), 0.f, 1.f);
    };
    body->setDamping(damping(rb->drag), damping(rb->angularDrag));
    b.builtDrag = rb->drag;
    b.builtAngularDrag = rb->angularDrag;
    b.builtDt = dt;
  }
  const int layer = rb->gameObject()->layer();
  if (layer != b.layer) {
    b.layer = layer;
    b.info.layer = layer;
    if (b.inWorld) {
      RemoveBodyFromWorld(b);
      AddBodyToWorld(b);
    }
  }
  if (rb->m_centerOfMass != b.builtCom) {
    b.shapeDirty = true;
    return;
  }
  Transform* t = rb->transform();
  if (t->version() != b.syncedVersion) {
    Teleport(b, t->position(), t->rotation());
    b.syncedVersion = t->version();
  }
}

// ---------------------------------------------------------------- carried bodies
//
// A dynamic body below a kinematic one in the hierarchy (a ball parented to a moving
// platform) is already placed by its parent's move before the step. Bullet also gives
// the kinematic body the velocity of that move, and contact friction would drag the
// rider by it a second time, so it drifted ahead. For the step the rider gets the
// carrier's velocity at its centre on top of its own, so the solver sees them at rest
// relative to each other; afterwards that velocity and the distance it added are taken
// out again. The ride then follows the hierarchy exactly and the rider keeps only its
// own motion on the platform. Kinematic bodies moved by MovePosition are left as they
// are: their riders are carried by friction.

RigidbodyBody* PhysicsWorld::KinematicCarrier(const RigidbodyBody& b) const {
  for (Transform* t = b.rigidbody->transform()->parent(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (RigidbodyBody* owner = *rb->m_body) return owner->kinematic && owner->movedByTransform && owner->inWorld ? owner : nullptr;
  return nullptr;
}

void PhysicsWorld::ApplyCarry(float dt) {
  bool any = false;
  for (auto& bp : m_bodies) {
    RigidbodyBody& k = *bp;
    if (!k.kinematic || !k.movedByTransform || !k.inWorld) continue;
    btTransform target;
    k.motion->getWorldTransform(target);
    btVector3 lin, ang;
    btTransformUtil::calculateVelocity(k.body->getInterpolationWorldTransform(), target, dt, lin, ang);
    k.kinematicVelocity = FromBt(lin);
    k.kinematicAngularVelocity = FromBt(ang);
    k.kinematicCenter = FromBt(target.getOrigin());
    any = true;
  }
  if (!any) return;
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    if (b.kinematic || !b.inWorld) continue;
    RigidbodyBody* k = KinematicCarrier(b);
    if (!k) continue;
    const Vec3 at = FromBt(b.body->getWorldTransform().getOrigin());
    const Vec3 carry = k->kinematicVelocity + glm::cross(k->kinematicAngularVelocity, at - k->kinematicCenter);
    if (!IsFinite(carry)) continue;
    b.carried = true;
    b.carryVelocity = carry;
    b.body->setLinearVelocity(b.body->getLinearVelocity() + ToBt(carry));
    b.body->activate(true);
  }
}

void PhysicsWorld::RemoveCarry(float dt) {
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    b.movedByTransform = false;
    if (!b.carried) continue;
    b.carried = false;
    if (b.kinematic || !b.inWorld) continue;
    b.body->setLinearVelocity(b.body->getLinearVelocity() - ToBt(b.carryVelocity));
    btTransform tr = b.body->getWorldTransform();
    tr.setOrigin(tr.getOrigin() - ToBt(b.carryVelocity * dt));
    b.body->setWorldTransform(tr);
    b.body->setInterpolationWorldTransform(tr);
    m_world->updateSingleAabb(b.body.get());
  }
}

void PhysicsWorld::SortBodies() {
  // Parents write their poses back before their children.
  std::stable_sort(m_bodies.begin(), m_bodies.end(), [](const auto& a, const auto& b) {
    return Depth(a->rigidbody->transform()) < Depth(b->rigidbody->transform());
  });
}

}  // namespace engine
