#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Service.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btOverlapFilterCallback;

namespace engine {

class Runtime;
class Collider;
class Rigidbody;
struct ColliderBody;
struct RigidbodyBody;
struct MergedBox;
struct PhysObject;

// The simulation of one Runtime: a service of the runtime (added by the composition
// root, or made on first use), stepped in each fixed step after FixedUpdate, torn down
// with the runtime. Components register themselves
// when enabled; each step first mirrors changed transforms and settings into Bullet,
// then steps, writes dynamic poses back and delivers contact callbacks.
class PhysicsWorld final : public Service {
 public:
  // The current runtime's world, made on first use.
  static PhysicsWorld& Current();
  // The current runtime's world if it has one.
  static PhysicsWorld* Existing();

  PhysicsWorld();
  ~PhysicsWorld() override;
  void PhysicsStep() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  void MarkStructureDirty() { m_structureDirty = true; }

  // Brings Bullet up to date with the scene: ownership, shapes, settings, moved
  // transforms. Runs before every step and every query. Settings of merged floor
  // pieces are read an eighth per step unless `full`.
  void Reconcile(bool full = false);
  // One fixed step of `dt` seconds.
  void Step(float dt);
  uint64_t stepCount() const { return m_stepCount; }

  Vec3 gravity() const { return m_gravity; }
  void setGravity(const Vec3& g);
  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;
  uint32_t LayerMask(int layer) const { return m_layerMask[static_cast<size_t>(layer & 31)]; }
  bool queriesHitTriggers = true;


  // Used by Rigidbody.
  void SetKinematic(RigidbodyBody& b, bool kinematic);
  void Teleport(RigidbodyBody& b, const Vec3& position, const Quat& rotation);
  // Mirrors the component's fields (kinematic, mass, gravity, drag, layer) now.
  void SyncSettings(RigidbodyBody& b) { SyncBody(b, m_lastDt); }
  float InterpolationFactor() const;

  bool ShouldCollide(const PhysObject& a, const PhysObject& b) const;
  btDiscreteDynamicsWorld* bulletWorld() const { return m_world.get(); }
  size_t contactPairCount() const { return m_contacts.pairCount(); }
  int bulletObjectCount() const;

 private:
  void AttachCollider(ColliderBody& cb, RigidbodyBody* owner);
  void DetachCollider(ColliderBody& cb);
  void MakeLoneObject(ColliderBody& cb);
  void PlaceLoneObject(ColliderBody& cb);
  void RebuildBody(RigidbodyBody& b);
  void AddBodyToWorld(RigidbodyBody& b);
  void RemoveBodyFromWorld(RigidbodyBody& b);
  void SyncBody(RigidbodyBody& b, float dt);
  void RebuildMerged();
  void ClearMerged();
  void WriteBack(RigidbodyBody& b);
  void ApplyCarry(float dt);
  void RemoveCarry(float dt);
  RigidbodyBody* KinematicCarrier(const RigidbodyBody& b) const;
  void WakeTouching(const btCollisionObject* moved);
  void Deliver(const ContactEvent& e);
  void RefreshFilters();
  void SortBodies();
  RigidbodyBody* OwnerFor(const Collider* c) const;
  int GroupOf(int layer) const { return static_cast<int>(1u << (layer & 31)); }
  int MaskOf(int layer) const { return static_cast<int>(LayerMask(layer)); }

  std::unique_ptr<btDefaultCollisionConfiguration> m_config;
  std::unique_ptr<btCollisionDispatcher> m_dispatcher;
  std::unique_ptr<btBroadphaseInterface> m_broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
  std::unique_ptr<btDiscreteDynamicsWorld> m_world;
  std::unique_ptr<btOverlapFilterCallback> m_filter;

  std::vector<std::unique_ptr<ColliderBody>> m_colliders;
  std::vector<std::unique_ptr<RigidbodyBody>> m_bodies;
  std::vector<std::unique_ptr<MergedBox>> m_merged;
  std::vector<const btCollisionObject*> m_movedStatics;
  ContactTracker m_contacts;

  Vec3 m_gravity{0.f, -9.81f, 0.f};
  std::array<uint32_t, 32> m_layerMask;
  bool m_structureDirty = false;
  bool m_mergeDirty = false;
  bool m_filtersDirty = false;
  bool m_stepping = false;
  uint64_t m_stepCount = 0;
  size_t m_settingsCursor = 0;
  bool m_fullCheck = false;
  Runtime* m_runtime = nullptr;
  float m_lastDt = 0.02f;
};

}  // namespace engine
