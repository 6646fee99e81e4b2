#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterBoxColliderTypes();
void RegisterCapsuleColliderTypes();
void RegisterColliderTypes();
void RegisterMeshColliderTypes();
void RegisterPhysicMaterialTypes();
void RegisterPhysicsTypes();
void RegisterRigidbodyTypes();
void RegisterSphereColliderTypes();

void RegisterAllPhysicsTypes() {
  RegisterBoxColliderTypes();
  RegisterCapsuleColliderTypes();
  RegisterColliderTypes();
  RegisterMeshColliderTypes();
  RegisterPhysicMaterialTypes();
  RegisterPhysicsTypes();
  RegisterRigidbodyTypes();
  RegisterSphereColliderTypes();
}

}  // namespace engine
