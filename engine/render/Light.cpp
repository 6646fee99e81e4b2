#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/TypeInfo.h"

namespace engine {

static auto reg = Register<Light>("Light", "Component");

namespace {
std::vector<Light*>& Enabled() {
  static std::vector<Light*> list;
  return list;
}
}  // namespace

const std::vector<Light*>& Light::enabledLights() { return Enabled(); }
void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() {
  auto& l = Enabled();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Light* Light::sun() {
  for (Light* l : Enabled())
    if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
  return nullptr;
}

}  // namespace engine
