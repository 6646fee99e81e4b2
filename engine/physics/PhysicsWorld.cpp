/*
 * Runs the Bullet world behind the engine's colliders and rigid bodies. Adding or removing a
 * component mostly edits records and sets dirty flags; Reconcile later turns those into Bullet
 * objects, compounds and merged floor slabs. Step reconciles, wakes what rests on moved geometry,
 * simulates once, writes poses back to the transforms and then delivers contact events. Transform
 * versions stored on each record tell outside moves from the world's own writes, so they are
 * refreshed only after all bodies are written.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsInternals.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticBoxMerger.h"

namespace engine {

namespace {

// Clamps angular speed to each body's limit after the solver and before positions are
// integrated, and keeps non-finite velocities out of the integration.
class GameDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  // Bullet calls this once velocities are solved, the last point where they can be changed before
  // they move the bodies.
  void integrateTransforms(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
      const btVector3 v = body->getLinearVelocity(), w = body->getAngularVelocity();
      if (!IsFiniteBt(v) || !IsFiniteBt(w)) {
        // Both velocities go to zero even if just one is bad; the body keeps its pose for this
        // step.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        continue;
      }
      auto* info = static_cast<const PhysObject*>(body->getUserPointer());
      if (!info || !info->rb) continue;
      const float limit = info->rb->rigidbody->maxAngularVelocity;
      // Scales the vector and keeps its axis: a spin of (0, 10, 0) with a limit of 7 becomes (0,
      // 7, 0). A negative limit turns the clamp off.
      if (limit >= 0 && w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  }
};

// Once installed, this callback replaces Bullet's own group and mask test for new pairs, so
// ShouldCollide alone decides. An object without a user pointer pairs with nothing.
struct LayerFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<const PhysObject*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
    auto* b = static_cast<const PhysObject*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
    return a && b && world->ShouldCollide(*a, *b);
  }
};

// Friction and bounciness of each new contact point from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0, const btCollisionObjectWrapper* w1, int,
                      int index1) {
  // The indices pick the child of a compound body. If either side has no material, the values
  // Bullet already put in the point stay.
  auto* a = static_cast<const PhysObject*>(w0->getCollisionObject()->getUserPointer());
  auto* b = static_cast<const PhysObject*>(w1->getCollisionObject()->getUserPointer());
  const PhysicMaterial* ma = a ? a->MaterialAt(index0) : nullptr;
  const PhysicMaterial* mb = b ? b->MaterialAt(index1) : nullptr;
  if (!ma || !mb) return false;
  cp.m_combinedFriction = PhysicMaterial::CombineFriction(*ma, *mb);
  cp.m_combinedRestitution = PhysicMaterial::CombineBounciness(*ma, *mb);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- life

PhysicsWorld* PhysicsWorld::Existing() {
  // Tests for a runtime first and gives null without one, whereas Current goes straight to
  // Runtime::Get().
  return Runtime::Exists() ? Runtime::Get().services().Find<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Runtime::Get().services().Add<PhysicsWorld>(); }

void PhysicsWorld::PhysicsStep() { Step(static_cast<float>(m_runtime->time().deltaTime)); }

PhysicsWorld::PhysicsWorld() : m_runtime(&Runtime::Get()) {
  m_layerMask.fill(0xFFFFFFFFu);
  // Bullet's default pools hold 4,096 contact manifolds and algorithms (4.4 MiB, every
  // page written at start); a level uses a few dozen. Past the pools Bullet allocates
  // from the heap, the same contacts in the same order.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 256;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  // The world keeps raw pointers to the configuration, dispatcher, broadphase and solver, so they
  // are built before it and must outlive it.
  m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
  m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
  m_broadphase = std::make_unique<btDbvtBroadphase>();
  m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  m_world = std::make_unique<GameDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(), m_config.get());
  auto filter = std::make_unique<LayerFilter>();
  filter->world = this;
  m_filter = std::move(filter);
  m_world->getPairCache()->setOverlapFilterCallback(m_filter.get());
  m_world->setGravity(ToBt(m_gravity));
  // Static geometry is asleep and only re-bounded when it moves.
  m_world->setForceUpdateAllAabbs(false);
  // This is a Bullet global shared by every world in the process. It runs only for contacts where
  // an object carries CF_CUSTOM_MATERIAL_CALLBACK.
  gContactAddedCallback = CombineMaterials;
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders go first, because detaching a solid child rebuilds its body and so needs the body
  // record alive. Clearing m_body makes a later RemoveCollider or RemoveBody return at once.
  for (auto& c : m_colliders) {
    DetachCollider(*c);
    if (c->collider) c->collider->m_body.value = nullptr;
  }
  ClearMerged();
  for (auto& b : m_bodies) {
    RemoveBodyFromWorld(*b);
    if (b->rigidbody) b->rigidbody->m_body.value = nullptr;
  }
  m_bodies.clear();
  m_colliders.clear();
  // The world is destroyed here, while the dispatcher, broadphase and solver it points to still
  // exist.
  m_world.reset();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddCollider(Collider* c) {
  // Registering twice does nothing. No shape is made yet: the new record has no owner, object or
  // mergeable flag, so the next Reconcile sees it as unplaced and attaches it.
  if (*c->m_body) return;
  auto cb = std::make_unique<ColliderBody>();
  cb->collider = c;
  cb->transform = c->transform();
  cb->gameObject = c->gameObject();
  cb->handle = c;
  cb->id = c->instanceId();
  c->m_body.value = cb.get();
  m_colliders.push_back(std::move(cb));
  m_structureDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
  ColliderBody* cb = *c->m_body;
  if (!cb) return;
  DetachCollider(*cb);
  c->m_body.value = nullptr;
  m_contacts.Drop(cb->id);
  m_colliders.erase(std::find_if(m_colliders.begin(), m_colliders.end(), [cb](auto& p) { return p.get() == cb; }));
  // Delivery runs component callbacks, which may call back into this world, so it waits until the
  // record is out of the list.
  m_contacts.Flush([this](const ContactEvent& e) { Deliver(e); });
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
  if (*rb->m_body) return;
  auto b = std::make_unique<RigidbodyBody>();
  b->rigidbody = rb;
  b->id = rb->instanceId();
  b->kinematic = rb->isKinematic;
  b->info.rb = b.get();
  rb->m_body.value = b.get();
  // The reference is taken before the move, which leaves b null. The record itself stays put on
  // the heap, so info.rb and m_body remain valid as m_bodies grows.
  RigidbodyBody& ref = *b;
  m_bodies.push_back(std::move(b));
  RebuildBody(ref);
  m_structureDirty = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
  RigidbodyBody* b = *rb->m_body;
  if (!b) return;
  // Its colliders become free; the next reconcile finds their new owner.
  for (ColliderBody* cb : std::vector<ColliderBody*>(b->children)) DetachCollider(*cb);
  // Both loops walk a copy, because DetachCollider erases from the list it is given.
  for (ColliderBody* cb : std::vector<ColliderBody*>(b->triggers)) DetachCollider(*cb);
  RemoveBodyFromWorld(*b);
  rb->m_velocity = Vec3(0.f);
  rb->m_angularVelocity = Vec3(0.f);
  rb->m_body.value = nullptr;
  m_bodies.erase(std::find_if(m_bodies.begin(), m_bodies.end(), [b](auto& p) { return p.get() == b; }));
  // The detached colliders now have no owner and no object, so the next Reconcile attaches them to
  // a body further up or makes them static.
  m_structureDirty = true;
}

RigidbodyBody* PhysicsWorld::OwnerFor(const Collider* c) const {
  // Searches the collider's own object first, then each parent, so the nearest registered body
  // wins. A Rigidbody component that is not registered is passed over, and null means static
  // geometry.
  for (Transform* t = c->transform(); t; t = t->parent())
    for (auto& comp : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
        if (*rb->m_body) return *rb->m_body;
  return nullptr;
}

// ---------------------------------------------------------------- colliders

void PhysicsWorld::AttachCollider(ColliderBody& cb, RigidbodyBody* owner) {
  Collider* c = cb.collider;
  Transform* t = c->transform();
  // These copies are what Reconcile compares against to notice a changed layer, shape, trigger
  // flag, material or scale.
  cb.layer = c->gameObject()->layer();
  cb.key = c->shapeKey();
  cb.builtTrigger = c->isTrigger;
  cb.builtMaterial = c->material;
  cb.builtScale = glm::abs(t->lossyScale());
  cb.syncedVersion = t->version();
  cb.owner = owner;
  // The second argument is true only for a collider on a dynamic body. If no shape comes back, the
  // record keeps its owner but joins none of the owner's lists.
  cb.shape.reset(c->CreateShape(cb.builtScale, owner && !owner->kinematic));
  if (!cb.shape) return;
  cb.info = PhysObject{};
  cb.info.trigger = c->isTrigger;
  cb.info.layer = cb.layer;
  cb.info.collider = &cb;
  if (owner) {
    // A trigger on a body gets its own object that follows the body; a solid collider becomes part
    // of the compound, which the body pass of Reconcile builds from shapeDirty.
    cb.info.rb = owner;
    cb.info.kind = owner->kinematic ? PhysObject::Kind::Kinematic : PhysObject::Kind::Dynamic;
    if (c->isTrigger) {
      owner->triggers.push_back(&cb);
      MakeLoneObject(cb);
    } else {
      owner->children.push_back(&cb);
      owner->shapeDirty = true;
    }
    return;
  }
  // A mergeable box gets no object here. It collides through the slab that RebuildMerged makes,
  // and the flag counts as being placed until then.
  cb.mergeable = !c->isTrigger && !cb.moved && dynamic_cast<BoxCollider*>(c) != nullptr;
  if (cb.mergeable)
    m_mergeDirty = true;
  else
    MakeLoneObject(cb);
}

void PhysicsWorld::DetachCollider(ColliderBody& cb) {
  // Undoes AttachCollider in any state, including never attached. The order matters: slab, own
  // object and compound must let go of the shape before it is freed at the end.
  if (cb.mergedInto) {
    // Keep the slot (the lookup grid indexes pieces); the slab is rebuilt soon.
    for (auto& p : cb.mergedInto->pieces)
      if (p.collider == cb.collider) p.collider = nullptr;
    cb.mergedInto = nullptr;
  }
  if (cb.mergeable) m_mergeDirty = true;
  cb.mergeable = false;
  if (cb.object) {
    // Bullet keeps a raw pointer to the object, so it leaves the world before it is destroyed.
    if (cb.inWorld) m_world->removeCollisionObject(cb.object.get());
    cb.object.reset();
    cb.inWorld = false;
  }
  if (RigidbodyBody* owner = cb.owner) {
    cb.owner = nullptr;
    // The list is chosen by the trigger flag stored at attach time, since the component's flag may
    // have changed since. The collider may be in neither list if its shape could not be made.
    auto& list = cb.info.trigger ? owner->triggers : owner->children;
    const auto it = std::find(list.begin(), list.end(), &cb);
    if (it != list.end()) {
      list.erase(it);
      // The compound points at this shape: rebuild before the shape goes.
      if (!cb.info.trigger) RebuildBody(*owner);
    }
  }
  cb.shape.reset();
}

void PhysicsWorld::MakeLoneObject(ColliderBody& cb) {
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(cb.shape.get());
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (cb.info.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger on a body moves with it and is marked kinematic; everything else made here is
  // static.
  flags |= cb.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  obj->setUserPointer(&cb.info);
  cb.object = std::move(obj);
  // Placed before it is added, so the broadphase gets the right bounds from the start.
  PlaceLoneObject(cb);
  m_world->addCollisionObject(cb.object.get(), GroupOf(cb.layer), MaskOf(cb.layer));
  // Riders follow their body every step; static pieces sleep until moved.
  cb.object->forceActivationState(cb.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  cb.inWorld = true;
}

void PhysicsWorld::PlaceLoneObject(ColliderBody& cb) {
  Transform* t = cb.collider->transform();
  // The scale is left out of the transform because the shape was built with it. The position is
  // the collider's centre, not the object's origin.
  btTransform tr(ToBt(t->rotation()), ToBt(t->TransformPoint(cb.collider->localCenter())));
  cb.object->setWorldTransform(tr);
  cb.object->setInterpolationWorldTransform(tr);
  // Bullet refreshes bounds only for active objects here, so a sleeping static would keep its old
  // bounds without this call.
  if (cb.inWorld) m_world->updateSingleAabb(cb.object.get());
}

// ---------------------------------------------------------------- merged floors

void PhysicsWorld::ClearMerged() {
  // The boxes stay mergeable, so RebuildMerged can gather them again. Slots of detached colliders
  // are null and have no back pointer to clear.
  for (auto& m : m_merged) {
    m_world->removeCollisionObject(m->object.get());
    for (auto& p : m->pieces)
      if (p.collider)
        if (auto* cb = *p.collider->m_body) cb->mergedInto = nullptr;
  }
  m_merged.clear();
}

void PhysicsWorld::RebuildMerged() {
  m_mergeDirty = false;
  ClearMerged();
  std::vector<StaticBoxMerger::Box> boxes;
  for (auto& cb : m_colliders) {
    if (!cb->mergeable || cb->owner || !cb->shape) continue;
    // The cast relies on AttachCollider setting mergeable only after a dynamic_cast to BoxCollider
    // succeeded.
    auto* box = static_cast<BoxCollider*>(cb->collider);
    Transform* t = box->transform();
    boxes.push_back({box, t->TransformPoint(box->center), t->rotation(), box->HalfExtents(cb->builtScale), cb->layer, cb->builtMaterial});
  }
  m_merged = StaticBoxMerger::Merge(boxes);
  for (auto& m : m_merged) {
    m->shape = std::make_unique<btBoxShape>(ToBt(m->halfExtents));
    m->object = std::make_unique<btCollisionObject>();
    m->object->setCollisionShape(m->shape.get());
    m->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    m->info.layer = m->layer;
    // The kind keeps its default, Static. Contact and ray lookups reach the single collider
    // through this pointer and PieceAt.
    m->info.merged = m.get();
    m->object->setUserPointer(&m->info);
    m->object->setWorldTransform(btTransform(m->rotation, ToBt(m->center)));
    m_world->addCollisionObject(m->object.get(), GroupOf(m->layer), MaskOf(m->layer));
    m->object->forceActivationState(ISLAND_SLEEPING);
    // The back pointer lets DetachCollider find the piece's slot. Each collider here was
    // registered a moment ago, so its record exists.
    for (auto& p : m->pieces) (*p.collider->m_body)->mergedInto = m.get();
    m->BuildGrid();
  }
}

// ---------------------------------------------------------------- reconcile and step

void PhysicsWorld::Reconcile(bool full) {
  // Changing objects or shapes while Bullet is simulating would pull them out from under it, so
  // calls during the step do nothing.
  if (m_stepping) return;
  m_fullCheck = full;
  if (m_structureDirty) {
    m_structureDirty = false;
    SortBodies();
    // Ownership is worked out again for every collider, but one that is already placed under the
    // right owner is left alone.
    for (auto& cb : m_colliders) {
      RigidbodyBody* want = OwnerFor(cb->collider);
      const bool placed = cb->owner || cb->object || cb->mergeable;
      if (want == cb->owner && placed) continue;
      DetachCollider(*cb);
      AttachCollider(*cb, want);
    }
  }
  // Settings of pieces merged into floors are read a slice per step (a level has
  // hundreds and they rarely change); everything else every time.
  const size_t count = m_colliders.size();
  // With 400 colliders a slice is 50, so a merged piece is read every 8 steps. With 32 or fewer,
  // one slice covers them all.
  const size_t slice = std::max<size_t>(32, count / 8);
  const size_t sliceBegin = count ? (m_settingsCursor % count) : 0;
  m_settingsCursor = sliceBegin + slice;
  for (size_t i = 0; i < count; ++i) {
    ColliderBody& cb = *m_colliders[i];
    Collider* c = cb.collider;
    Transform* t = cb.transform;
    const bool versionChanged = t->version() != cb.syncedVersion;
    // The second test handles wrap-around: with 400 colliders, a start of 380 and a slice of 50,
    // it takes 380 to 399 and then 0 to 29.
    const bool inSlice = (i >= sliceBegin && i < sliceBegin + slice) || i + count < sliceBegin + slice;
    bool rebuild = false;
    if (!cb.mergedInto || inSlice || m_fullCheck)
      rebuild = c->isTrigger != cb.builtTrigger || cb.gameObject->layer() != cb.layer || !(c->material == cb.builtMaterial) ||
                !(c->shapeKey() == cb.key);
    // Scale is baked into the shape, so a new scale needs a new shape, while a plain move does
    // not. It is read only when the version changed.
    if (!rebuild && versionChanged) rebuild = glm::abs(t->lossyScale()) != cb.builtScale;
    if (!rebuild && versionChanged && !cb.owner) {
      // Static geometry that moves is kept out of merged floors from now on.
      if (cb.mergedInto || cb.mergeable) {
        // Must be set before the rebuild below, because AttachCollider reads it and then makes a
        // lone object.
        cb.moved = true;
        rebuild = true;
      } else if (cb.object) {
        PlaceLoneObject(cb);
        // Remembered so the next Step can wake the bodies that were touching it.
        m_movedStatics.push_back(cb.object.get());
        cb.syncedVersion = t->version();
      } else {
        cb.syncedVersion = t->version();
      }
    }
    if (rebuild) {
      // The owner is saved because DetachCollider clears it. A change of owner is handled by the
      // structure pass above.
      RigidbodyBody* owner = cb.owner;
      DetachCollider(cb);
      AttachCollider(cb, owner);
      continue;
    }
    if (versionChanged && cb.owner) {
      if (cb.info.trigger) {
        PlaceLoneObject(cb);
        cb.syncedVersion = t->version();
      } else if (t != cb.owner->rigidbody->transform()) {
        // The child may have moved on its own or only followed its body. The stored version stays
        // old until the body pass compares poses.
        cb.owner->shapeDirty = true;  // checked against the stored pose below
      } else {
        // The collider sits on the body's own object, so its place in the compound has not
        // changed.
        cb.syncedVersion = t->version();
      }
    }
  }
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    if (b.shapeDirty) {
      // A child that only rode along with its body keeps its compound pose.
      bool moved = b.compound == nullptr || b.builtCom != b.rigidbody->m_centerOfMass;
      if (!moved) {
        Transform* t = b.rigidbody->transform();
        const Quat qi = glm::inverse(t->rotation());
        for (ColliderBody* cb : b.children) {
          Transform* ct = cb->collider->transform();
          // The child's centre in the body's frame, measured from the centre of mass. With an
          // unrotated body at x 10, a child centre at x 12 and a centre of mass offset of 0.5, the
          // result is 1.5.
          const Vec3 local = qi * (ct->TransformPoint(cb->collider->localCenter()) - t->position()) - b.builtCom;
          const btTransform pose(ToBt(glm::normalize(qi * ct->rotation())), ToBt(local));
          cb->syncedVersion = ct->version();
          if (!SameTransform(pose, cb->localPose) || cb->childIndex < 0) moved = true;
        }
        // The poses can all match while the number of children differs, for instance after one was
        // taken out.
        if (b.children.size() != static_cast<size_t>(b.compound->getNumChildShapes())) moved = true;
      }
      if (moved) {
        RebuildBody(b);
      } else {
        b.shapeDirty = false;
      }
    }
    SyncBody(b, m_lastDt);
    // The flag is read again because SyncBody runs after the first check and may have set it.
    if (b.shapeDirty) RebuildBody(b);
  }
  // Done once at the end, so however many boxes changed in this pass, the slabs are rebuilt a
  // single time.
  if (m_mergeDirty) RebuildMerged();
  if (m_filtersDirty) RefreshFilters();
}

void PhysicsWorld::Step(float dt) {
  // Written this way round so that a NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  m_lastDt = dt;
  Reconcile();
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    if (b.kinematic) {
      if (b.hasMoveTarget) {
        // Bullet reads a kinematic body's motion state at the start of the step and derives its
        // velocity from the change. Bullet's pose is the centre of mass, hence the added offset.
        b.motion->setWorldTransform(btTransform(ToBt(b.moveRot), ToBt(b.movePos + b.moveRot * b.builtCom)));
        m_movedStatics.push_back(b.body.get());
      }
    } else {
      // Taken before ApplyCarry, so it does not include the velocity of a moving ancestor.
      b.preStepVelocity = FromBt(b.body->getLinearVelocity());
    }
  }
  // Bodies resting on geometry that moved must wake to notice.
  for (const btCollisionObject* moved : m_movedStatics) WakeTouching(moved);
  m_movedStatics.clear();

  ApplyCarry(dt);
  m_stepping = true;
  // With zero substeps Bullet takes a single step of exactly dt and keeps no leftover time.
  m_world->stepSimulation(dt, 0, dt);
  m_stepping = false;
  ++m_stepCount;
  RemoveCarry(dt);

  for (auto& bp : m_bodies) WriteBack(*bp);
  // Versions after every write, so a parent's write does not count as a move of its
  // children.
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    // Without this, the next Reconcile would take the poses just written for moves made from
    // outside.
    b.syncedVersion = b.rigidbody->transform()->version();
    for (ColliderBody* cb : b.children) cb->syncedVersion = cb->collider->transform()->version();
  }
  for (auto& bp : m_bodies) {
    RigidbodyBody& b = *bp;
    for (ColliderBody* cb : b.triggers) {
      // Triggers follow once every body is written, since a parent body's write can move them too.
      PlaceLoneObject(*cb);
      cb->syncedVersion = cb->collider->transform()->version();
    }
  }
  m_contacts.Scan(m_world.get(), m_dispatcher.get(), m_stepCount);
  // Callbacks run last, when poses and versions agree and no loop over bodies or colliders is
  // still running.
  m_contacts.Flush([this](const ContactEvent& e) { Deliver(e); });
}

void PhysicsWorld::WriteBack(RigidbodyBody& b) {
  Transform* t = b.rigidbody->transform();
  if (b.kinematic) {
    b.preStepVelocity = FromBt(b.body->getLinearVelocity());
    b.prevPos = b.curPos;
    b.prevRot = b.curRot;
    if (b.hasMoveTarget) {
      b.hasMoveTarget = false;
      // The target is used for one step only, then the transform gets exactly the requested pose,
      // not one read back from Bullet.
      t->SetPositionAndRotation(b.movePos, b.moveRot);
    }
    b.curPos = t->position();
    b.curRot = t->rotation();
    return;
  }
  // Done before the sleep test, so a body that falls asleep ends up with equal previous and
  // current poses instead of repeating its last move.
  b.prevPos = b.curPos;
  b.prevRot = b.curRot;
  if (!b.inWorld || !b.body->isActive()) return;
  const btTransform& tr = b.body->getWorldTransform();
  const btQuaternion q = tr.getRotation();
  // Checked before anything is written, so a broken pose never reaches the transform or the last
  // good pose.
  if (!IsFiniteBt(tr.getOrigin()) || !std::isfinite(q.x()) || !std::isfinite(q.y()) || !std::isfinite(q.z()) || !std::isfinite(q.w())) {
    Log::Warning("The physics body lost its pose; it was put back where it last was", b.rigidbody);
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
    Teleport(b, b.lastGoodPos, b.lastGoodRot);
    return;
  }
  const Quat rot = glm::normalize(FromBt(q));
  // Takes the centre of mass offset back out: with an offset of (0, 1, 0), no rotation and Bullet
  // at height 3, the object is at height 2.
  const Vec3 pos = FromBt(tr.getOrigin()) - rot * b.builtCom;
  t->SetPositionAndRotation(pos, rot);
  b.curPos = b.lastGoodPos = pos;
  b.curRot = b.lastGoodRot = rot;
}

void PhysicsWorld::WakeTouching(const btCollisionObject* moved) {
  // These manifolds come from the last collision pass, so they still name the bodies that touched
  // the object before it moved. Only dynamic neighbours are woken.
  const int n = m_dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = m_dispatcher->getManifoldByIndexInternal(i);
    const btCollisionObject* other = m->getBody0() == moved ? m->getBody1() : m->getBody1() == moved ? m->getBody0() : nullptr;
    if (other && !other->isStaticOrKinematicObject()) const_cast<btCollisionObject*>(other)->activate(true);
  }
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::setGravity(const Vec3& g) {
  // A refused value leaves the old gravity in force.
  if (!IsFinite(g)) {
    Log::Error("Ignored a non-finite gravity");
    return;
  }
  m_gravity = g;
  m_world->setGravity(ToBt(g));
  for (auto& b : m_bodies)
    if (b->inWorld && !b->kinematic) b->body->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("Layers must be between 0 and 31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  // Both directions are stored to keep the table symmetric: ignoring 2 and 5 clears bit 5 in row 2
  // and bit 2 in row 5. Objects already in the world follow at the next Reconcile.
  auto set = [&](int x, int y) {
    if (ignore)
      m_layerMask[static_cast<size_t>(x)] &= ~(1u << y);
    else
      m_layerMask[static_cast<size_t>(x)] |= 1u << y;
  };
  set(a, b);
  set(b, a);
  m_filtersDirty = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (m_layerMask[static_cast<size_t>(a)] & (1u << b)) == 0;
}

void PhysicsWorld::RefreshFilters() {
  m_filtersDirty = false;
  btCollisionObjectArray& objects = m_world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* o = objects[i];
    auto* info = static_cast<const PhysObject*>(o->getUserPointer());
    if (!info || !o->getBroadphaseHandle()) continue;
    // The new group and mask must be on the handle before the refresh, which recreates the proxy
    // from them and drops its cached pairs. Pairs formed under the old rules would otherwise live
    // on.
    o->getBroadphaseHandle()->m_collisionFilterGroup = GroupOf(info->layer);
    o->getBroadphaseHandle()->m_collisionFilterMask = MaskOf(info->layer);
    m_world->refreshBroadphaseProxy(o);
  }
}

bool PhysicsWorld::ShouldCollide(const PhysObject& a, const PhysObject& b) const {
  // Parts of one body ignore each other. The null test matters, as two objects without a body
  // would otherwise count as the same one.
  if (a.rb && a.rb == b.rb) return false;
  if (!((LayerMask(a.layer) >> (b.layer & 31)) & 1u)) return false;
  const bool aStatic = a.kind == PhysObject::Kind::Static, bStatic = b.kind == PhysObject::Kind::Static;
  if (aStatic && bStatic) return false;
  // Reached only if at least one side can move, so a static trigger meets a kinematic body but not
  // a static wall. Solid pairs also need a dynamic side: two kinematic bodies pass through each
  // other.
  if (a.trigger || b.trigger) return true;
  return a.kind == PhysObject::Kind::Dynamic || b.kind == PhysObject::Kind::Dynamic;
}

float PhysicsWorld::InterpolationFactor() const {
  if (!m_runtime) return 1.f;
  const auto& t = m_runtime->time();
  // Falls back to 1 when there is no usable fixed step, which a NaN step also counts as.
  if (!(t.fixedDeltaTime > 0)) return 1.f;
  return std::clamp(static_cast<float>(t.fixedStepFraction()), 0.f, 1.f);
}

int PhysicsWorld::bulletObjectCount() const { return m_world->getNumCollisionObjects(); }

// ---------------------------------------------------------------- contacts

void PhysicsWorld::Deliver(const ContactEvent& e) {
  auto ownerOf = [](const Collider* c) -> Rigidbody* {
    // The record is null once the collider has been removed, and the event then reports no rigid
    // body.
    ColliderBody* cb = *c->m_body;
    return cb && cb->owner ? cb->owner->rigidbody : nullptr;
  };
  auto side = [&](Collider* receiver, const Handle<Collider>& alive, Collider* other, bool flip, const Vec3& vSelf, const Vec3& vOther) {
    // The handle is tested first, because the raw receiver pointer must not be touched once the
    // collider is gone.
    if (!alive || !receiver->gameObject()) return;
    // The receiver's object, and its body's object when the collider sits on a child.
    std::vector<Handle<Component>> targets;
    // Handles are collected up front because a callback may add or destroy components, which would
    // upset a loop over the live list.
    for (auto& c : receiver->gameObject()->components()) targets.emplace_back(c.get());
    if (Rigidbody* rb = ownerOf(receiver); rb && rb->gameObject() != receiver->gameObject())
      for (auto& c : rb->gameObject()->components()) targets.emplace_back(c.get());
    Collision collision;
    if (!e.trigger) {
      collision.collider = other;
      collision.rigidbody = ownerOf(other);
      collision.gameObject = other->gameObject();
      collision.transform = other->transform();
      // Velocity of the other side as seen by the receiver: falling at (0, -5, 0) onto a still
      // floor gives (0, 5, 0).
      collision.relativeVelocity = vOther - vSelf;
      collision.contacts = e.contacts;
      if (flip)
        for (auto& c : collision.contacts) c.normal = -c.normal;
    }
    for (auto& h : targets) {
      Component* c = h.get();
      // Checked again before each call, since an earlier callback may have destroyed or disabled
      // this component.
      if (!c || !c->isActiveAndEnabled()) continue;
      try {
        if (e.trigger)
          e.enter ? c->OnTriggerEnter(other) : c->OnTriggerExit(other);
        else
          e.enter ? c->OnCollisionEnter(collision) : c->OnCollisionExit(collision);
      } catch (const std::exception& ex) {
        // Caught per component, so one failing callback does not keep the event from the rest.
        Log::Error(std::string(e.trigger ? "Trigger" : "Collision") + " callback failed: " + ex.what(), c);
      } catch (...) {
        Log::Error(std::string(e.trigger ? "Trigger" : "Collision") + " callback failed", c);
      }
    }
  };
  // Each side gets its own view of the same event: the second call swaps the velocities and flips
  // the contact normals.
  side(e.a, e.ha, e.b, false, e.velocityA, e.velocityB);
  side(e.b, e.hb, e.a, true, e.velocityB, e.velocityA);
}

}  // namespace engine

