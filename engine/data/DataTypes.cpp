#include "engine/data/DataTypes.h"

namespace engine {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterObservableTypes();
void RegisterResourcesTypes();
void RegisterSceneCommandsTypes();
void RegisterTypeInfoTypes();

void RegisterAllDataTypes() {
  RegisterObservableTypes();
  RegisterResourcesTypes();
  RegisterSceneCommandsTypes();
  RegisterTypeInfoTypes();
}

}  // namespace engine
