#include "engine/render/RenderTypes.h"

namespace engine {

// Each defined beside its class, at the end of the class's .cpp.
void RegisterCameraTypes();
void RegisterDepthOfFieldTypes();
void RegisterLightTypes();
void RegisterMeshFilterTypes();
void RegisterMeshRendererTypes();
void RegisterSceneLookTypes();
void RegisterSkyboxTypes();
void RegisterFlareLayerTypes();
void RegisterReflectionProbeTypes();

void RegisterAllRenderTypes() {
  RegisterCameraTypes();
  RegisterDepthOfFieldTypes();
  RegisterLightTypes();
  RegisterMeshFilterTypes();
  RegisterMeshRendererTypes();
  RegisterSceneLookTypes();
  RegisterSkyboxTypes();
  RegisterFlareLayerTypes();
  RegisterReflectionProbeTypes();
}

}  // namespace engine
