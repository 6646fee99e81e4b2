#include "engine/render/Skybox.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MaterialCodec.h"

namespace engine {

const Skybox* Skybox::Of(const Component& camera) {
  const Skybox* s = camera.gameObject()->GetComponent<Skybox>();
  return s && s->enabled() && s->material ? s : nullptr;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSkyboxTypes() { Register<Skybox>("Skybox", "Component").Field("material", &Skybox::material); }

}  // namespace engine
