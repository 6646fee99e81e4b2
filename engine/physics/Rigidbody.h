#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct RigidbodyBody;

// How AddForce / AddTorque use their vector. Force and Acceleration act over the next
// step (scaled by its length); Impulse and VelocityChange change the velocity at once.
// Force and Impulse are divided by the mass (torques by the inertia).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// A simulated body. Its colliders are the ones on its object and on children that have
// no Rigidbody of their own. Angular quantities follow the right-hand rule on the world
// axes: a positive angular velocity about +X turns +Y towards +Z, so torque about +X
// rolls a ball on the floor towards +Z and torque about -Z rolls it towards +X.
class Rigidbody : public Component {
  TILTRUN_COMPONENT(Rigidbody)
 public:
  float mass = 1.f;
  float drag = 0.f;          // linear velocity loses drag × dt of itself per step
  float angularDrag = 0.05f;
  bool useGravity = true;
  // A kinematic body follows its Transform (or MovePosition) and pushes dynamic bodies,
  // but no force moves it. Writing the field takes effect at the next step;
  // setIsKinematic() at once.
  bool isKinematic = false;
  float maxAngularVelocity = 7.f;  // radians per second

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  void setIsKinematic(bool value);

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& w);

  // Local point the body turns about; the object's origin unless set.
  Vec3 centerOfMass() const { return m_centerOfMass; }
  void setCenterOfMass(const Vec3& local);
  void ResetCenterOfMass() { setCenterOfMass(Vec3(0.f)); }
  Vec3 worldCenterOfMass() const;
  // Diagonal of the inertia tensor in the body's local axes.
  Vec3 inertiaTensor() const;

  // The body's pose after the last fixed step (the object's pose).
  Vec3 position() const;
  Quat rotation() const;
  // Pose for drawing: between the last two fixed steps by the time left over in the
  // fixed-step accumulator. The simulation never reads it.
  Vec3 interpolatedPosition() const;
  Quat interpolatedRotation() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // Kinematic bodies travel there during the next step, pushing what is in the way;
  // a dynamic body is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  friend class PhysicsWorld;
  Transient<RigidbodyBody*> m_body;  // owned by the world while registered
  Vec3 m_centerOfMass{0.f};
  // Kept while the body is out of the world.
  Vec3 m_velocity{0.f};
  Vec3 m_angularVelocity{0.f};
};

}  // namespace engine
