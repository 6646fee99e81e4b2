/*
 * Sends the object's direction, a colour and a texture to global shader properties, where any
 * shader that reads them finds the same values.
 */
#include "game/fx/BumpLightMap.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/Shader.h"

namespace game {

void BumpLightMap::Publish() const {
  const engine::Vec3 f = transform()->forward();
  // Negated forward: an object facing (0, -1, 0) publishes (0, 1, 0), which points back up to the
  // light.
  engine::Shader::SetGlobalColor("_LightmapDir", engine::Color(-f.x, -f.y, -f.z, 1.f));
  engine::Shader::SetGlobalColor("_LightmapColor", lightColor);
  engine::Shader::SetGlobalTexture("_SpecCube", specularBake);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterBumpLightMapTypes() {
  engine::Register<BumpLightMap>("BumpLightMap", "Component")
      .Field("lightColor", &BumpLightMap::lightColor)
      .Field("specularBake", &BumpLightMap::specularBake);
}

}  // namespace game
