// Point and spot lights per object, and lens flares: the parts of the renderer that
// cost nothing in a scene without local lights or flare layers.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FlareLayer.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

namespace {

constexpr int kMaxItemLights = 4;  // the shader's arrays

Vec3 Linear(const Color& c) { return glm::pow(glm::max(Vec3(c), Vec3(0.f)), Vec3(2.2f)); }

// A soft disc with a faint horizontal streak, white on black (drawn additively).
std::shared_ptr<Texture2D> MakeFlareTexture() {
  const int n = 64;
  auto t = std::make_shared<Texture2D>(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / n * 2.f - 1.f, v = (static_cast<float>(y) + 0.5f) / n * 2.f - 1.f;
      const float r = std::sqrt(u * u + v * v);
      float a = std::pow(std::max(1.f - r, 0.f), 3.f);
      a += std::exp(-std::abs(v) * 30.f) * std::max(1.f - std::abs(u), 0.f) * 0.35f;
      a += std::exp(-std::pow((r - 0.7f) * 14.f, 2.f)) * 0.08f;  // a thin halo ring
      a = std::min(a, 1.f);
      t->SetPixel(x, y, Color(a, a, a, 1.f));
    }
  t->wrapMode = WrapMode::Clamp;
  t->Apply();
  return t;
}

}  // namespace

int GlRenderer::LightBudget() const { return std::clamp(RenderSettings::pixelLightCount(), 0, kMaxItemLights); }

int GlRenderer::PickItemLights(const Bounds& bounds) {
  const int budget = LightBudget();
  m_itemLights.clear();
  if (m_localLights.empty() || budget == 0) return 0;
  LightSelection::Pick(m_localLights, bounds, budget, m_itemLights);
  return static_cast<int>(m_itemLights.size());
}

bool GlRenderer::ItemHasSpot() const {
  for (const Light* l : m_itemLights)
    if (l->type == LightType::Spot) return true;
  return false;
}

void GlRenderer::SetItemLights(GlProgram& p, int slots) {
  // A spare slot is black and out of range (far off, so no direction it gives is
  // undefined): it adds exactly nothing.
  Vec4 pos[kMaxItemLights], col[kMaxItemLights], spot[kMaxItemLights];
  for (int i = 0; i < kMaxItemLights; ++i) {
    pos[i] = Vec4(1e6f, 1e6f, 1e6f, 1.f);
    col[i] = Vec4(0.f);
    spot[i] = Vec4(0.f, 0.f, 1.f, -2.f);
  }
  slots = std::clamp(slots, 0, kMaxItemLights);
  const int n = std::min(static_cast<int>(m_itemLights.size()), slots);
  for (int i = 0; i < n; ++i) {
    const Light* l = m_itemLights[static_cast<size_t>(i)];
    pos[i] = Vec4(l->transform()->position(), 1.f / (l->range * l->range));  // Collect leaves out range 0
    col[i] = Vec4(Linear(l->color) * l->intensity, 0.f);
    // w: cosine of the cone's half angle; a point light gets one no direction fails.
    const float half = glm::radians(std::clamp(l->spotAngle, 1.f, 179.f) * 0.5f);
    spot[i] = l->type == LightType::Spot ? Vec4(glm::normalize(l->transform()->forward()), std::cos(half)) : Vec4(0.f, 0.f, 1.f, -2.f);
  }
  if (slots == 0) return;
  glUniform4fv(p.Location("uLightPos"), slots, &pos[0][0]);
  glUniform4fv(p.Location("uLightColor"), slots, &col[0][0]);
  glUniform4fv(p.Location("uLightSpot"), slots, &spot[0][0]);
}

void GlRenderer::DrawFlares(const Camera& cam, const Vec3& sunDir) {
  if (!FlareLayer::Of(cam)) return;
  std::vector<const Light*> flares;
  for (const Light* l : Light::enabledLights())
    if (l->flareBrightness > 0.f && l->isActiveAndEnabled() && (cam.cullingMask & (1 << l->gameObject()->layer()))) flares.push_back(l);
  if (flares.empty()) return;
  if (!m_flareTex) m_flareTex = MakeFlareTexture();
  if (!m_flareQuad) m_flareQuad = PrimitiveMesh::Quad(1.f);
  const Vec3 camPos = cam.transform()->position();
  const Mat4 view = cam.worldToCameraMatrix();
  const Mat4 facing = glm::mat4_cast(cam.transform()->rotation());
  // The plain variant: unlit, no fog, no shadow.
  GlProgram* plain = Standard(Features{});
  if (!plain) return;
  GlProgram& p = *plain;
  // Additive, tested against the scene's depth (so walls hide them), never written.
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  p.Set("uEmission", Vec3(0.f));
  p.Set("uMainTexST", Vec4(1.f, 1.f, 0.f, 0.f));
  GlResources::Bind(*m_flareTex, 0);
  auto* mb = GlResources::Upload(*m_flareQuad);
  glBindVertexArray(mb->vao);
  for (const Light* l : flares) {
    Vec3 at;
    if (l->type == LightType::Directional) {
      const Vec3 dir = l == Light::sun() ? sunDir : glm::normalize(l->transform()->forward());
      at = camPos - dir * (cam.farClipPlane * 0.9f);
    } else {
      at = l->transform()->position();
    }
    const float depth = -(view * Vec4(at, 1.f)).z;
    if (depth <= cam.nearClipPlane) continue;
    // Pulled towards the viewer a little so the lamp's own mesh does not hide it; as wide
    // as a fixed share of the view whatever the distance.
    const Vec3 toCam = glm::normalize(camPos - at);
    const Vec3 placed = at + toCam * std::min(0.4f, depth * 0.5f);
    const float size = (depth - std::min(0.4f, depth * 0.5f)) * 0.35f * std::min(l->flareBrightness, 4.f);
    const Mat4 model = glm::translate(Mat4(1.f), placed) * facing * glm::scale(Mat4(1.f), Vec3(size));
    p.Set("uModel", model);
    p.Set("uNormalMatrix", glm::mat3(1.f));
    p.Set("uColor", Vec4(Vec3(l->color) * std::min(l->flareBrightness, 1.f), 1.f));
    glDrawElements(GL_TRIANGLES, mb->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
