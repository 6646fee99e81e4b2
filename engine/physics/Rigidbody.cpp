/*
 * Forwards a component's physics requests to the Bullet body that the world creates when the
 * component is enabled. While that body exists, velocities are read from and written to it;
 * otherwise they rest in the component's own members and seed the next body built. Setters and
 * force calls reject non-finite input with a log entry before anything reaches the solver. Force
 * calls sync changed settings first, then wake the body. Dynamic bodies take a new pose at once,
 * while kinematic ones record a target for a later step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool CheckFinite(const Vec3& v, const char* what, const Rigidbody* rb) {
  if (IsFinite(v)) return true;
  Log::Error(std::string("Ignored a non-finite ") + what, rb);
  return false;
}

// World-space inertia tensor applied to `v` (I·v), from the body's local diagonal.
btVector3 InertiaTimes(const btRigidBody& body, const btVector3& v) {
  const btMatrix3x3& r = body.getWorldTransform().getBasis();
  const btVector3 inv = body.getInvInertiaDiagLocal();
  btVector3 local = r.transpose() * v;
  local = btVector3(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0, inv.z() > 0 ? local.z() / inv.z() : 0);
  return r * local;
}
}  // namespace

// Velocities and the world's body are not copied, so a clone starts at rest and unregistered.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      maxAngularVelocity(other.maxAngularVelocity),
      m_centerOfMass(other.m_centerOfMass) {}

Rigidbody::~Rigidbody() {
  // Existing() rather than Current(), so that destroying a component never creates a world during
  // teardown.
  if (*m_body)
    if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().AddBody(this); }
void Rigidbody::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->RemoveBody(this);
}
void Rigidbody::OnTransformParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Existing()) w->MarkStructureDirty();
}

void Rigidbody::setIsKinematic(bool value) {
  // The field must change before SetKinematic runs: that call ends in SyncBody, which compares the
  // field with the body's state and would switch straight back on a mismatch.
  isKinematic = value;
  if (RigidbodyBody* b = *m_body)
    if (b->kinematic != value) PhysicsWorld::Current().SetKinematic(*b, value);
}

Vec3 Rigidbody::velocity() const {
  if (RigidbodyBody* b = *m_body) return FromBt(b->body->getLinearVelocity());
  return m_velocity;
}
void Rigidbody::setVelocity(const Vec3& v) {
  if (!CheckFinite(v, "velocity", this)) return;
  if (RigidbodyBody* b = *m_body) {
    // Kinematic bodies ignore the call; their motion comes from the Transform or a move target.
    if (b->kinematic) return;
    b->body->setLinearVelocity(ToBt(v));
    // A zero velocity does not wake a sleeping body.
    if (v != Vec3(0.f)) b->body->activate(true);
    return;
  }
  m_velocity = v;
}
Vec3 Rigidbody::angularVelocity() const {
  if (RigidbodyBody* b = *m_body) return FromBt(b->body->getAngularVelocity());
  return m_angularVelocity;
}
void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!CheckFinite(w, "angular velocity", this)) return;
  Vec3 clamped = w;
  const float len = glm::length(w);
  // Scales the whole vector, so the axis is kept: with a limit of 7, (0, 14, 0) becomes (0, 7, 0).
  // A negative limit turns clamping off, and a zero vector never reaches the division.
  if (maxAngularVelocity >= 0 && len > maxAngularVelocity) clamped = w * (maxAngularVelocity / len);
  if (RigidbodyBody* b = *m_body) {
    if (b->kinematic) return;
    b->body->setAngularVelocity(ToBt(clamped));
    if (clamped != Vec3(0.f)) b->body->activate(true);
    return;
  }
  m_angularVelocity = clamped;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (!CheckFinite(local, "centre of mass", this)) return;
  m_centerOfMass = local;
  // Applied by the next reconcile (the compound is rebuilt around it).
  if (*m_body) (*m_body)->shapeDirty = true;
}
Vec3 Rigidbody::worldCenterOfMass() const { return position() + rotation() * m_centerOfMass; }

Vec3 Rigidbody::inertiaTensor() const {
  RigidbodyBody* b = *m_body;
  if (!b) return Vec3(0.f);
  // Applies pending mass, shape and centre changes first, so the tensor read below matches the
  // current settings. Axes with zero inverse inertia, as on a kinematic body, report 0.
  PhysicsWorld::Current().Reconcile();
  const btVector3 inv = b->body->getInvInertiaDiagLocal();
  return Vec3(inv.x() > 0 ? 1 / inv.x() : 0, inv.y() > 0 ? 1 / inv.y() : 0, inv.z() > 0 ? 1 / inv.z() : 0);
}

Vec3 Rigidbody::position() const {
  RigidbodyBody* b = *m_body;
  // A kinematic body's Bullet pose can trail its Transform, since Teleport only updates the motion
  // state for it, so the Transform is the one to read.
  if (!b || b->kinematic) return transform()->position();
  const btTransform& tr = b->body->getWorldTransform();
  // Bullet's origin is the centre of mass, so the rotated offset is taken off: origin (0, 5, 0)
  // with centre (0, 1, 0) and no rotation gives (0, 4, 0). builtCom is used because a newly set
  // centre is not in the body until it is rebuilt.
  return FromBt(tr.getOrigin()) - FromBt(tr.getRotation()) * b->builtCom;
}
Quat Rigidbody::rotation() const {
  RigidbodyBody* b = *m_body;
  if (!b || b->kinematic) return transform()->rotation();
  return glm::normalize(FromBt(b->body->getWorldTransform().getRotation()));
}

Vec3 Rigidbody::interpolatedPosition() const {
  RigidbodyBody* b = *m_body;
  // A differing version means the Transform moved since the last sync; blending the stored poses
  // would then draw the object at its old place.
  if (!b || transform()->version() != b->syncedVersion) return transform()->position();
  return glm::mix(b->prevPos, b->curPos, PhysicsWorld::Current().InterpolationFactor());
}
Quat Rigidbody::interpolatedRotation() const {
  RigidbodyBody* b = *m_body;
  if (!b || transform()->version() != b->syncedVersion) return transform()->rotation();
  return glm::slerp(b->prevRot, b->curRot, PhysicsWorld::Current().InterpolationFactor());
}

bool Rigidbody::IsSleeping() const {
  RigidbodyBody* b = *m_body;
  return b && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}
void Rigidbody::Sleep() {
  RigidbodyBody* b = *m_body;
  if (!b || b->kinematic) return;
  // Motion is cleared so that a later wake-up does not resume it.
  b->body->setLinearVelocity(btVector3(0, 0, 0));
  b->body->setAngularVelocity(btVector3(0, 0, 0));
  b->body->setActivationState(ISLAND_SLEEPING);
}
void Rigidbody::WakeUp() {
  if (RigidbodyBody* b = *m_body)
    if (!b->kinematic) b->body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (!CheckFinite(force, "force", this)) return;
  RigidbodyBody* b = *m_body;
  if (!b || b->kinematic) return;
  PhysicsWorld::Current().SyncSettings(*b);  // the mass in use is the current one
  btRigidBody& body = *b->body;
  const btVector3 f = ToBt(force);
  // The sync above can turn the body kinematic if the field was just written, leaving an inverse
  // mass of 0; m then becomes 0 too.
  const float m = body.getInvMass() > 0 ? 1.f / body.getInvMass() : 0.f;
  switch (mode) {
    case ForceMode::Force: body.applyCentralForce(f); break;
    // Multiplying by the mass cancels Bullet's division: mass 2 and acceleration 10 give force 20,
    // and 20 / 2 is 10 again.
    case ForceMode::Acceleration: body.applyCentralForce(f * m); break;
    case ForceMode::Impulse: body.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
  }
  body.activate(true);
}

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) { AddForce(rotation() * force, mode); }

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (!CheckFinite(torque, "torque", this)) return;
  RigidbodyBody* b = *m_body;
  if (!b || b->kinematic) return;
  PhysicsWorld::Current().SyncSettings(*b);
  btRigidBody& body = *b->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force: body.applyTorque(t); break;
    // Bullet multiplies torque by the inverse inertia, so scaling by the inertia first leaves t as
    // the angular acceleration.
    case ForceMode::Acceleration: body.applyTorque(InertiaTimes(body, t)); break;
    case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: body.setAngularVelocity(body.getAngularVelocity() + t); break;
  }
  body.activate(true);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) { AddTorque(rotation() * torque, mode); }

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!CheckFinite(force, "force", this) || !CheckFinite(worldPoint, "force position", this)) return;
  RigidbodyBody* b = *m_body;
  if (!b || b->kinematic) return;
  PhysicsWorld::Current().SyncSettings(*b);
  btRigidBody& body = *b->body;
  // World-space lever arm from the centre of mass. An arm of (1, 0, 0) with force (0, 2, 0) adds
  // torque (0, 0, 2); a zero arm only pushes.
  const btVector3 rel = ToBt(worldPoint) - body.getCenterOfMassPosition();
  const float m = body.getInvMass() > 0 ? 1.f / body.getInvMass() : 0.f;
  switch (mode) {
    case ForceMode::Force: body.applyForce(ToBt(force), rel); break;
    case ForceMode::Acceleration: body.applyForce(ToBt(force) * m, rel); break;
    case ForceMode::Impulse: body.applyImpulse(ToBt(force), rel); break;
    // Scaled by mass, 2 × 3 gives an impulse of 6 and a change of 3 at the centre; the spin it
    // adds still depends on the inertia.
    case ForceMode::VelocityChange: body.applyImpulse(ToBt(force) * m, rel); break;
  }
  body.activate(true);
}

void Rigidbody::MovePosition(const Vec3& p) {
  if (!CheckFinite(p, "position", this)) return;
  RigidbodyBody* b = *m_body;
  if (!b) {
    transform()->setPosition(p);
    return;
  }
  if (b->kinematic) {
    // The first move request fills in the current rotation, so a position-only move does not turn
    // the body. Later requests keep a rotation already set by MoveRotation.
    if (!b->hasMoveTarget) b->moveRot = transform()->rotation();
    b->hasMoveTarget = true;
    b->movePos = p;
    return;
  }
  transform()->setPosition(p);
  PhysicsWorld::Current().Teleport(*b, p, rotation());
  // Read after setPosition, which changes the version; otherwise the next SyncBody would see a
  // moved Transform and teleport again.
  b->syncedVersion = transform()->version();
}

void Rigidbody::MoveRotation(const Quat& q) {
  if (!IsFinite(q)) {
    Log::Error("Ignored a non-finite rotation", this);
    return;
  }
  RigidbodyBody* b = *m_body;
  const Quat r = glm::normalize(q);
  if (!b) {
    transform()->setRotation(r);
    return;
  }
  if (b->kinematic) {
    if (!b->hasMoveTarget) b->movePos = transform()->position();
    b->hasMoveTarget = true;
    b->moveRot = r;
    return;
  }
  transform()->setRotation(r);
  // position() is evaluated before the teleport, so the object's origin stays put and the body
  // turns about it, even when the centre of mass lies elsewhere.
  PhysicsWorld::Current().Teleport(*b, position(), r);
  b->syncedVersion = transform()->version();
}

// Reflection of this file's types; the folder's list calls it.
void RegisterRigidbodyTypes() {
  // These numbers repeat the enum's declared values and must change together with them.
  RegisterEnum<ForceMode>("ForceMode", {{"Force", 0}, {"Acceleration", 5}, {"Impulse", 1}, {"VelocityChange", 2}});
  // Velocities and centre of mass go through their setters, so the finite checks and clamping
  // apply. Plain fields are written directly and reach the body when SyncBody compares them with
  // the values last built.
  Register<Rigidbody>("Rigidbody", "Component")
                 .Field("mass", &Rigidbody::mass)
                 .Range("mass", 0, 1e6, true)
                 .Field("drag", &Rigidbody::drag)
                 .Field("angularDrag", &Rigidbody::angularDrag)
                 .Field("useGravity", &Rigidbody::useGravity)
                 .Field("isKinematic", &Rigidbody::isKinematic)
                 .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
                 .Property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
                 .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
                 .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::setCenterOfMass)
                 .Command("Sleep", &Rigidbody::Sleep)
                 .Command("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
