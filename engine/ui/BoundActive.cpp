#include "engine/ui/BoundActive.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiBinding.h"

namespace engine {

namespace {
auto reg = Register<BoundActive>("BoundActive", "BoundView").Field("target", &BoundActive::target).Field("invert", &BoundActive::invert);
}

void BoundActive::Apply(const Value& value) {
  GameObject* go = target ? target.get() : gameObject();
  go->SetActive(UiBinding::Truthy(value) != invert);
}

}  // namespace engine
