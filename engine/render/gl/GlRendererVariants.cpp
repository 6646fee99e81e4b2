// The standard shader's variants: one program per set of features an object uses, built
// the first time a scene needs it. On a software rasteriser a uniform branch costs every
// pixel, so a feature that is off is simply not compiled in.
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlRenderer.h"

namespace engine {

unsigned GlRenderer::Features::Key() const {
  return (lit ? 1u : 0u) | (bumped ? 2u : 0u) | (specBake ? 4u : 0u) | (lights > 0 ? 8u : 0u) | (probe ? 16u : 0u) | (reflect ? 32u : 0u) |
         (static_cast<unsigned>(shadow & 3) << 6) | (static_cast<unsigned>(fog & 3) << 8) |
         (textured ? 0u : 1024u) | (static_cast<unsigned>(lights & 7) << 11) | (spots ? 1u << 14 : 0u);
}

std::string GlRenderer::Features::Defines() const {
  std::string d;
  auto add = [&d](const char* name, int value) { d += std::string("#define ") + name + " " + std::to_string(value) + "\n"; };
  add("LIT", lit);
  add("SHADOW", shadow);
  add("BUMPED", bumped);
  add("SPECBAKE", specBake);
  add("LIGHTS", lights);
  add("SPOTS", spots);
  add("PROBE", probe);
  add("REFLECT", reflect);
  add("FOG", fog);
  add("MAINTEX", textured);
  return d;
}

float GlRenderer::ScreenShare(const Bounds& b) const {
  Vec2 lo(1.f), hi(-1.f);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner = b.center + Vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f) * b.extents;
    const Vec4 q = m_frame.viewProj * Vec4(corner, 1.f);
    if (q.w <= 1e-4f) return 1.f;  // reaches behind the eye: close, count it as all
    const Vec2 ndc = Vec2(q) / q.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  const Vec2 size = glm::max(glm::min(hi, Vec2(1.f)) - glm::max(lo, Vec2(-1.f)), Vec2(0.f));
  return size.x * size.y * 0.25f;  // the screen is 2 x 2 in these units
}

// A program holds about a megabyte in a software driver (0.4 MB for an empty one), so a
// variant that only a little of the screen wants is not built: its draws borrow a built
// program that does more, and the first of them builds the fullest of its kind (every
// light slot, shadow lookups wherever the object may receive) for the others to share.
// The ball alone would otherwise build one for every count of lamps and each side of a
// shadow volume it rolls through, and a strip of floor under three lamps its own. A
// spare light slot is black, a lookup out of every shadow says "lit" and a program with
// spots draws point lights as they are, so the picture is the same; the spare work is
// paid on few pixels. Once more than kBorrowShare of one camera's picture wants a
// variant, it is built.
GlRenderer::Features GlRenderer::Choose(const Features& f, int receiving, const Bounds& bounds) {
  constexpr float kBorrowShare = 0.05f;
  if (!f.lit || m_variants.count(f.Key())) return f;
  if (m_wantedSerial != m_frameSerial) {
    m_wanted.clear();
    m_wantedSerial = m_frameSerial;
  }
  float& wanted = m_wanted[f.Key()];
  wanted += ScreenShare(bounds);
  if (wanted > kBorrowShare) return f;
  auto covers = [&](const Features& g) {
    return g.lit == f.lit && g.bumped == f.bumped && g.specBake == f.specBake && g.probe == f.probe && g.reflect == f.reflect && g.fog == f.fog &&
           g.textured == f.textured && g.spots >= f.spots && g.lights >= f.lights && (g.shadow == f.shadow || (f.shadow == 0 && g.shadow == receiving));
  };
  const Features* best = nullptr;
  for (const auto& [key, v] : m_variants)
    if (v.program && covers(v.features) && (!best || v.features.lights + v.features.shadow < best->lights + best->shadow)) best = &v.features;
  if (best) return *best;
  Features full = f;
  if (!m_localLights.empty()) full.lights = std::max(f.lights, LightBudget());
  full.shadow = receiving;
  return full;
}

GlProgram* GlRenderer::Standard(const Features& f) {
  const unsigned key = f.Key();
  auto it = m_variants.find(key);
  if (it == m_variants.end()) {
    Variant& v = m_variants[key];
    v.features = f;
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (program->Build(m_options.shaderDir, "standard.vert", "standard.frag", m_options.gles, error, f.Defines())) {
      program->Use();
      program->Set("uMainTex", 0);
      program->Set("uShadowMap", 1);
      program->Set("uReflectionTex", 2);
      program->Set("uSpecCube", 3);
      program->Set("uBumpMap", 4);
      program->Set("uSpecBake", 5);
      v.program = std::move(program);
    } else {
      Log::Error(error + " (with " + f.Defines() + ")");  // once: the failed variant is remembered
    }
    it = m_variants.find(key);
  }
  Variant& v = it->second;
  if (!v.program) return nullptr;
  v.program->Use();
  if (v.frameSerial != m_frameSerial) {
    ApplyFrameUniforms(*v.program);
    v.frameSerial = m_frameSerial;
  }
  return v.program.get();
}

void GlRenderer::ApplyFrameUniforms(GlProgram& p) {
  const FrameUniforms& f = m_frame;
  p.Set("uViewProj", f.viewProj);
  p.Set("uLightViewProj", f.lightViewProj);
  p.Set("uCameraPos", f.cameraPos);
  p.Set("uSunDir", f.sunDir);
  p.Set("uSunColor", f.sunColor);
  p.Set("uAmbient", f.ambient);
  p.Set("uSkyTopLinear", f.skyTop);
  p.Set("uSkyGroundLinear", f.skyGround);
  p.Set("uShadowTexel", f.shadowTexel);
  p.Set("uShadowUsed", f.shadowUsed);
  p.Set("uShadowNormalOffset", f.normalOffset);
  p.Set("uFog", f.fog);
  p.Set("uFogColor", f.fogColor);
}

}  // namespace engine
