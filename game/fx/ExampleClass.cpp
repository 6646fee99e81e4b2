#include "game/fx/ExampleClass.h"

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

void ExampleClass::Awake() { engine::DontDestroyOnLoad(gameObject()); }

// Reflection of this file's types; the folder's list calls it.
void RegisterExampleClassTypes() { engine::Register<ExampleClass>("ExampleClass", "Component"); }

}  // namespace game
