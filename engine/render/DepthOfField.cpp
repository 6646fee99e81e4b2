#include "engine/render/DepthOfField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"

namespace engine {

DepthOfField* DepthOfField::For(const Camera& camera) {
  auto* dof = camera.GetComponent<DepthOfField>();
  return dof && dof->isActiveAndEnabled() ? dof : nullptr;
}

float DepthOfField::LensFactorPixels(float viewHeight) const {
  // Thin lens: a point at depth D seen with focus at S images as a disc of diameter
  // c = A f |D - S| / (D (S - f)) on the film, A = f / N the opening. Radius on the
  // screen = c / 2 / film height * view height.
  const float f = std::max(focalLength, 1.f) * 0.001f;  // metres
  const float n = std::max(aperture, 0.1f);
  const float s = std::max(focusDistance, f + 0.001f);
  const float diameterPerUnit = f * f / (n * (s - f));  // metres on the film, times |D-S|/D
  return diameterPerUnit * 0.5f / (kFilmHeightMm * 0.001f) * viewHeight;
}

float DepthOfField::BlurRadiusPixels(float depth, float viewHeight) const {
  const float d = std::max(depth, 1e-4f);
  const float s = std::max(focusDistance, 1e-3f);
  const float r = LensFactorPixels(viewHeight) * std::abs(d - s) / d;
  return std::min(r, std::max(maxBlur, 0.f) * viewHeight);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterDepthOfFieldTypes() {
  Register<DepthOfField>("DepthOfField", "Component")
                 .Field("focusDistance", &DepthOfField::focusDistance, {.label = "Distância de foco", .tooltip = "Metros até o plano nítido"})
                 .Field("aperture", &DepthOfField::aperture, {.label = "Abertura", .tooltip = "Número f: menor desfoca mais"})
                 .Field("focalLength", &DepthOfField::focalLength, {.label = "Distância focal", .tooltip = "Milímetros: maior desfoca mais"})
                 .Field("maxBlur", &DepthOfField::maxBlur, {.label = "Desfoque máximo", .tooltip = "Raio máximo, em fração da altura da tela"});
}

}  // namespace engine
