#include "engine/ui/BoundActive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {
}

void BoundActive::Apply(const Value& value) {
  GameObject* go = target ? target.get() : gameObject();
  go->SetActive(UiBinding::Truthy(value) != invert);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBoundActiveTypes() {
  Register<BoundActive>("BoundActive", "BoundView").Field("target", &BoundActive::target).Field("invert", &BoundActive::invert);
}

}  // namespace engine
