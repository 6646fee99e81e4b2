#pragma once
// Bullet-side records of the physics service. Only engine/physics includes this.
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Rigidbody;
class Transform;
class GameObject;
struct RigidbodyBody;
struct MergedBox;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline bool IsFiniteBt(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// What a btCollisionObject stands for (its user pointer).
struct PhysObject {
  enum class Kind : uint8_t { Static, Kinematic, Dynamic };
  Kind kind = Kind::Static;
  bool trigger = false;
  int layer = 0;
  RigidbodyBody* rb = nullptr;     // the owning body (null for static geometry)
  struct ColliderBody* collider = nullptr;  // a lone collider (static or trigger)
  MergedBox* merged = nullptr;     // merged static floor pieces
  // The collider a contact point or ray hit belongs to.
  Collider* ColliderAt(int childIndex, const btVector3& worldPoint) const;
  const PhysicMaterial* MaterialAt(int childIndex) const;
};

// World-side state of one registered collider.
struct ColliderBody {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's, cached
  GameObject* gameObject = nullptr;
  Handle<Collider> handle;
  uint64_t id = 0;
  RigidbodyBody* owner = nullptr;      // compound child (or trigger following) of this body
  int childIndex = -1;                 // in the owner's compound
  bool mergeable = false;              // a static box that may join merged floor pieces
  bool moved = false;                  // a static collider that moved once: never merged
  MergedBox* mergedInto = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // lone object (static or trigger)
  PhysObject info;
  Collider::ShapeKey key;
  Vec3 builtScale{1.f};
  bool builtTrigger = false;
  PhysicMaterial builtMaterial;
  uint64_t syncedVersion = 0;
  int layer = 0;
  bool inWorld = false;
  btTransform localPose = btTransform::getIdentity();  // in the owner's frame
};

// World-side state of one registered rigid body.
struct RigidbodyBody {
  Rigidbody* rigidbody = nullptr;
  uint64_t id = 0;
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* bodyShape = nullptr;       // the compound, or the only child's shape
  std::unique_ptr<btCollisionShape> emptyShape;
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  PhysObject info;
  std::vector<ColliderBody*> children;   // solid colliders, compound order
  std::vector<ColliderBody*> triggers;   // trigger colliders riding on the body
  bool shapeDirty = true;
  bool inWorld = false;
  bool kinematic = false;
  float builtMass = -1.f;
  bool builtGravity = true;
  float builtDrag = -1.f, builtAngularDrag = -1.f, builtDt = -1.f;
  Vec3 builtCom{0.f};
  int layer = 0;
  uint64_t syncedVersion = 0;
  // Pose of the object (not the centre of mass) after the last two steps.
  Vec3 prevPos{0.f}, curPos{0.f};
  Quat prevRot{1.f, 0.f, 0.f, 0.f}, curRot{1.f, 0.f, 0.f, 0.f};
  Vec3 preStepVelocity{0.f};
  bool hasMoveTarget = false;
  // A kinematic body placed by its transform since the last step (its parent moved, or
  // a tween): Bullet gives it the velocity of that move during the step.
  bool movedByTransform = false;
  Vec3 kinematicVelocity{0.f}, kinematicAngularVelocity{0.f}, kinematicCenter{0.f};
  // A dynamic body carried by such a kinematic ancestor: the ancestor's velocity at the
  // body, added for the solver and taken out again after the step (see ApplyCarry).
  bool carried = false;
  Vec3 carryVelocity{0.f};
  Vec3 movePos{0.f};
  Quat moveRot{1.f, 0.f, 0.f, 0.f};
  Vec3 lastGoodPos{0.f};
  Quat lastGoodRot{1.f, 0.f, 0.f, 0.f};
};

// Coplanar static boxes joined into one, so a rolling ball meets no seams.
struct MergedBox {
  struct Piece {
    Collider* collider;
    float minX, maxX, minZ, maxZ;  // in the box's rotated frame
  };
  std::vector<Piece> pieces;
  btQuaternion rotation;
  Vec3 center{0.f};
  Vec3 halfExtents{0.f};
  PhysicMaterial material;
  int layer = 0;
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btCollisionObject> object;
  PhysObject info;
  // Pieces by grid cell over the box's extent, for finding the piece under a point.
  float gridMinX = 0, gridMinZ = 0, cellX = 1, cellZ = 1;
  int cellsX = 0, cellsZ = 0;
  bool axisAligned = false;
  mutable uint32_t hint = 0;
  std::vector<std::vector<uint32_t>> grid;
  void BuildGrid();
  // The piece under the point (the nearest when none is); null once all left.
  Collider* PieceAt(const btVector3& worldPoint) const;
};

}  // namespace engine
