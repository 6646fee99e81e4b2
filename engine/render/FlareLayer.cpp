#include "engine/render/FlareLayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"

namespace engine {

const FlareLayer* FlareLayer::Of(const Component& camera) {
  const FlareLayer* f = camera.gameObject()->GetComponent<FlareLayer>();
  return f && f->enabled() ? f : nullptr;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterFlareLayerTypes() { Register<FlareLayer>("FlareLayer", "Component"); }

}  // namespace engine
