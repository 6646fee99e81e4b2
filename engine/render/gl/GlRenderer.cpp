/*
 * Draws the frame: cameras in depth order, each with its own shadow map pass, opaque items, sky
 * and transparent items, then gizmos and the 2D canvas. RenderFrame drives DrawCamera, which culls
 * renderers into items, fills the shared per-camera state and sends each item and material through
 * DrawItem. That picks a shader variant, and may split a mesh into pieces, before DrawPart issues
 * the GL calls. A renderer's hook may re-enter DrawCamera for another camera, so the shadow state,
 * lights and frame uniforms are filled only after the hooks have run.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Light.h"
#include "engine/render/LightSelection.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowFit.h"
#include "engine/render/Skybox.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

namespace {

// Approximates sRGB decoding with a power of 2.2 and drops alpha: 0.5 becomes about 0.22. Negative
// channels are cut to 0 first, since pow is undefined for them.
Vec3 ToLinear(const Color& c) { return glm::pow(glm::max(Vec3(c), Vec3(0.f)), Vec3(2.2f)); }

// The six planes of a view-projection (inside: dot(plane, p) >= 0).
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& m) {
    // glm stores columns, so the transpose makes t[0] to t[3] the matrix rows. The clip test -w <=
    // x then reads row 3 + row 0 >= 0, and x <= w reads row 3 - row 0 >= 0; y and z follow alike.
    const Mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  // r is how far the box reaches along the plane's normal. For the plane x >= -1, a box centred at
  // x = -2 with extent 0.5 gives -2 + 1 + 0.5 = -0.5 and is out; with extent 1.5 it gives 0.5 and
  // stays. The planes need no normalising, as only the sign counts. A box near a corner of the
  // frustum may pass although it is outside.
  bool Intersects(const Bounds& b) const {
    for (const Vec4& p : planes) {
      Vec3 n(p);
      float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w + r < 0.f) return false;
    }
    return true;
  }
};

// The material's texture wins over the global one, but a slot that holds no texture counts as
// unset and falls through.
const ShaderProperties::TextureSlot* FindTex(const Material& m, const std::string& name) {
  if (auto* t = m.properties().FindTexture(name); t && t->texture) return t;
  if (auto* t = Shader::Globals().FindTexture(name); t && t->texture) return t;
  return nullptr;
}
// Unlike an empty texture slot, a value of 0 on the material counts as set and hides the global
// one.
float FindFloat(const Material& m, const std::string& name, float fallback) {
  if (auto* f = m.properties().FindFloat(name)) return *f;
  if (auto* f = Shader::Globals().FindFloat(name)) return *f;
  return fallback;
}
Vec4 FindVector(const Material& m, const std::string& name, const Vec4& fallback) {
  if (auto* v = m.properties().FindVector(name)) return *v;
  if (auto* v = Shader::Globals().FindVector(name)) return *v;
  return fallback;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const Options& o, std::string& error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  GlResources::BeginContext();
  if (!r->Init(o, error)) {
    // The renderer goes before EndContext, because destructors delete their GL objects only while
    // contextAlive() holds.
    r.reset();
    GlResources::EndContext();
    return nullptr;
  }
  setCurrent(r.get());
  return r;
}

// Stops at the first failure with `error` set; Create then destroys the half-built renderer.
bool GlRenderer::Init(const Options& o, std::string& error) {
  m_options = o;
  const char* ver = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* ren = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  m_description = std::string(ren ? ren : "?") + ", " + (ver ? ver : "?");
  RenderQuality::setRenderer(ren ? ren : "");
  // The plainest variant now, so a broken shader file fails here; the others as the
  // scene first needs them.
  {
    Variant& plain = m_variants[Features{}.Key()];
    plain.program = std::make_unique<GlProgram>();
    if (!plain.program->Build(o.shaderDir, "standard.vert", "standard.frag", o.gles, error, Features{}.Defines())) return false;
  }
  if (!m_shadow.Build(o.shaderDir, "shadow.vert", "shadow.frag", o.gles, error)) return false;
  if (!m_sky.Build(o.shaderDir, "sky.vert", "sky.frag", o.gles, error)) return false;
  if (!m_overlay.Init(o.shaderDir, o.gles, error)) return false;
  if (!m_dof.Init(o.shaderDir, o.gles, error)) return false;
  if (!m_screenTarget.Init(o.shaderDir, o.gles, error)) return false;
  glGenVertexArrays(1, &m_emptyVao);

  glGenTextures(1, &m_shadowTex);
  glBindTexture(GL_TEXTURE_2D, m_shadowTex);
  // Sized to each frame's box in ShadowPass; a small one until then.
  m_shadowW = m_shadowH = ShadowFit::kResolutionStep;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_shadowW, m_shadowH, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Comparison mode makes a lookup return the result of the depth test, and linear filtering then
  // blends neighbouring results.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &m_shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
  GLenum none = GL_NONE;
  // The framebuffer has depth only, so colour drawing and reading are switched off; desktop GL may
  // otherwise call it incomplete.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map framebuffer is incomplete on " + m_description;
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

GlRenderer::~GlRenderer() {
  if (GlResources::contextAlive()) {
    glDeleteVertexArrays(1, &m_emptyVao);
    glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteTextures(1, &m_shadowTex);
  }
  if (current() == this) setCurrent(nullptr);
}

void GlRenderer::RenderFrame(int width, int height) {
  m_screenW = std::max(width, 1);
  m_screenH = std::max(height, 1);
  // Must come before any camera draws: it judges the sizes gathered in the last frame and then
  // resets them for this one.
  FitShadowMapToLastFrame();
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  // Lower depth draws first. The stable sort keeps cameras of equal depth in list order, so their
  // overlap doesn't flicker between frames.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  Camera* last = nullptr;
  // Everything starts the frame as not visible; DrawCamera marks what a camera sees, so the flag
  // ends up true if at least one camera saw the renderer.
  for (MeshRenderer* r : MeshRenderer::enabledRenderers()) r->setVisible(false);
  GlScreenTarget::Mode mode = GlScreenTarget::Mode::Direct;
  if (m_options.qualityAntiAliasing)
    mode = RenderQuality::level() == RenderQuality::High ? GlScreenTarget::Mode::Multisample : GlScreenTarget::Mode::Fxaa;
  m_screenFbo = m_screenTarget.Begin(mode, m_screenW, m_screenH);
  // Screen cameras clear only their own rect; start the frame black like an empty screen.
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
  glViewport(0, 0, m_screenW, m_screenH);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* c : cams) {
    DrawCamera(*c, !c->targetTexture);
    if (!c->targetTexture) last = c;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
  if (Gizmos::active()) {
    Gizmos::CollectFromScene();
    if (last) {
      // Gizmos use the view of the last camera drawn to the screen, so its rectangle has to be set
      // again as the viewport.
      Vec4 r = last->pixelRect();
      glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
      m_overlay.DrawGizmos(last->projectionMatrix() * last->worldToCameraMatrix());
    }
  }
  Gizmos::Clear();
  // The canvas is drawn after this, straight into framebuffer 0, so the anti-aliasing of the scene
  // does not touch its text and edges.
  m_screenTarget.Finish(m_emptyVao);
  m_screenFbo = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m_overlay.DrawCanvas(Canvas2D::screen(), m_screenW, m_screenH);
  Canvas2D::screen().Clear();
  m_pieces.Trim(static_cast<unsigned>(m_framesDone));
  ++m_framesDone;
}

// DrawCamera leaves its own target bound, so the frame's target is bound again; outside
// RenderFrame's drawing m_screenFbo is 0.
void GlRenderer::RenderCamera(Camera& camera) {
  DrawCamera(camera, !camera.targetTexture);
  glBindFramebuffer(GL_FRAMEBUFFER, m_screenFbo);
}

// Fits a box around the receivers, draws the casters' depth from the sun, and leaves the matrix,
// texel size, used part and caster volumes in members for the draws that follow. False means those
// members weren't refreshed, so the caller must draw without shadows.
bool GlRenderer::ShadowPass(const Camera& cam, Light& sun, const std::vector<Bounds>& receivers) {
  const float dist = std::min(RenderSettings::shadowDistance(), cam.farClipPlane);
  // The texel of a full-size map over the sphere around the view: the softness the
  // shadows were tuned at. The box itself covers only what receives shadows in view.
  const float texel = ShadowFit::ReferenceTexel(cam, dist, m_options.shadowMapSize);
  const ShadowBox box = ShadowFit::Fit(ShadowFit::ViewSlice(cam, dist), receivers, sun.transform()->forward(), texel, m_options.shadowMapSize,
                                        cam.transform()->forward());
  if (box.width <= 0 || box.height <= 0) return false;  // nothing in view to shade
  // Cameras with different boxes in one frame (a mirror's, the main one) share a map of
  // the largest size any of them needs; each draws into its corner of it.
  m_shadowNeedW = std::max(m_shadowNeedW, box.width);
  m_shadowNeedH = std::max(m_shadowNeedH, box.height);
  // Each side only grows here: a 512 x 1024 map and a box of 768 x 256 give 768 x 1024. Shrinking
  // waits for FitShadowMapToLastFrame.
  if (box.width > m_shadowW || box.height > m_shadowH) ResizeShadowMap(std::max(box.width, m_shadowW), std::max(box.height, m_shadowH));
  // The share of the map this box fills: 512 x 256 in a 1024 x 1024 map gives (0.5, 0.25).
  m_shadowUsed = Vec2(static_cast<float>(box.width) / static_cast<float>(m_shadowW), static_cast<float>(box.height) / static_cast<float>(m_shadowH));
  m_lightViewProj = box.proj * box.view;
  m_shadowTexelWorld = box.texelWorld;
  const Frustum lightFrustum(m_lightViewProj);

  glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
  glViewport(0, 0, box.width, box.height);
  // A clear obeys the scissor and the depth mask but not the viewport, so with these settings the
  // whole map is cleared, not just this box's corner.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth a little away from the sun, so that surfaces don't shadow themselves
  // through rounding.
  glPolygonOffset(1.5f, 3.f);
  m_shadow.Use();
  m_shadow.Set("uLightViewProj", m_lightViewProj);
  // The third diagonal entry of an orthographic projection is 2 / (far - near) in size, so this
  // recovers the box's depth: 0.02 gives 100.
  m_reach.Begin(sun.transform()->forward(), std::abs(2.f / box.proj[2][2]));
  // Goes through all enabled renderers rather than the camera's items, because a caster outside
  // the view can still throw a shadow into it. The light's frustum does the culling instead.
  for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
    if (!r->castShadows || !r->isActiveAndEnabled()) continue;
    if (!(cam.cullingMask & (1 << r->gameObject()->layer()))) continue;
    auto* f = r->GetComponent<MeshFilter>();
    auto mesh = f ? f->sharedMesh() : nullptr;
    if (!mesh || mesh->indices.empty()) continue;
    auto mat = r->sharedMaterial();
    if (mat && mat->transparent()) continue;
    if (!lightFrustum.Intersects(r->bounds())) continue;
    auto* mb = GlResources::Upload(*mesh);
    const Mat4 model = r->transform()->localToWorldMatrix();
    m_reach.AddCaster(r, *mesh, model);
    m_shadow.Set("uModel", model);
    glBindVertexArray(mb->vao);
    glDrawElements(GL_TRIANGLES, mb->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
  return true;
}

// Gives the same texture name new storage, so m_shadowFbo stays attached to it. The old depths are
// lost, which is why ShadowPass resizes before it draws.
void GlRenderer::ResizeShadowMap(int w, int h) {
  m_shadowW = w;
  m_shadowH = h;
  ++m_shadowAllocations;
  glBindTexture(GL_TEXTURE_2D, m_shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, m_shadowW, m_shadowH, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::FitShadowMapToLastFrame() {
  // A map larger than any camera needed for a while shrinks to what the last frame
  // needed, so memory follows the view without a reallocation every frame.
  const bool larger = m_shadowNeedW > 0 && (m_shadowNeedW < m_shadowW || m_shadowNeedH < m_shadowH);
  m_shadowOversizedFrames = larger ? m_shadowOversizedFrames + 1 : 0;
  if (m_shadowOversizedFrames >= kShadowShrinkFrames) {
    ResizeShadowMap(m_shadowNeedW, m_shadowNeedH);
    m_shadowOversizedFrames = 0;
  }
  m_shadowNeedW = m_shadowNeedH = 0;
}

void GlRenderer::DrawSky(const Camera& cam, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  m_sky.Use();
  m_sky.Set("uInvViewProj", glm::inverse(viewProj));
  // A camera's own sky material overrides the scene's gradient colour by colour.
  const Material* own = Skybox::Of(cam) ? Skybox::Of(cam)->material.get() : nullptr;
  // Falls back for each colour by itself, so a material that sets just the horizon keeps the
  // scene's top and ground. The ambient sky colours in SetFrameUniforms come from the scene
  // regardless.
  auto sky = [&](const char* name, const Color& scene) {
    const Vec4* v = own ? own->properties().FindVector(name) : nullptr;
    return Vec3(v ? *v : scene);
  };
  m_sky.Set("uSkyTop", sky("_SkyTopColor", RenderSettings::skyTopColor()));
  m_sky.Set("uSkyHorizon", sky("_SkyHorizonColor", RenderSettings::skyHorizonColor()));
  m_sky.Set("uSkyGround", sky("_SkyGroundColor", RenderSettings::skyGroundColor()));
  m_sky.Set("uSunDir", sunDir);
  m_sky.Set("uSunColor", sunColor);
  m_sky.Set("uFogColor", Vec3(RenderSettings::fogColor()));
  m_sky.Set("uFogOn", RenderSettings::fog() ? 1.f : 0.f);
  glBindVertexArray(m_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

// Call after ShadowPass, whose results it copies. If no pass ran, the shadow values are left over
// from an earlier one, and DrawItem keeps them unused because the shadow strength is 0.
void GlRenderer::SetFrameUniforms(const Camera& cam, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor, bool soft) {
  FrameUniforms& f = m_frame;
  f.viewProj = viewProj;
  f.lightViewProj = m_lightViewProj;
  f.cameraPos = cam.transform()->position();
  f.sunDir = sunDir;
  f.sunColor = sunColor;
  f.ambient = ToLinear(RenderSettings::ambientLight());
  f.skyTop = ToLinear(RenderSettings::skyTopColor());
  f.skyGround = ToLinear(RenderSettings::skyGroundColor());
  f.softShadows = soft;
  // One texel of the whole map, not of the used corner, since lookups address the whole texture.
  f.shadowTexel = Vec2(1.f / static_cast<float>(std::max(m_shadowW, 1)), 1.f / static_cast<float>(std::max(m_shadowH, 1)));
  f.shadowUsed = m_shadowUsed;
  // One and a half shadow texels in world units: a texel of 0.02 gives an offset of 0.03.
  f.normalOffset = m_shadowTexelWorld * 1.5f;
  f.fogMode = RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) : 0;
  f.fog = Vec4(0.f, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
  f.fogColor = ToLinear(RenderSettings::fogColor());
  ++m_frameSerial;  // every variant takes these up when it is next used
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_shadowTex);
}

// Derives the features that select a shader variant from the material, the lights and the shadows,
// then draws the mesh whole or as runs of pieces.
void GlRenderer::DrawItem(const Item& it, const Material& mat, float shadowStrength) {
  const auto* main = FindTex(mat, "_MainTex");
  const auto* bump = mat.shader() && mat.shader()->HasProperty("_BumpMap") ? FindTex(mat, "_BumpMap") : nullptr;
  const auto* refl = mat.shader() && mat.shader()->HasProperty("_ReflectionTex") ? FindTex(mat, "_ReflectionTex") : nullptr;
  const float reflectivity = refl ? FindFloat(mat, "_Reflectivity", 0.5f) : 0.f;
  const float receive = it.renderer->receiveShadows ? shadowStrength : 0.f;
  // Glossy surfaces inside a probe's box reflect its cube map.
  const ReflectionProbe* probe =
      m_drawingCube || ReflectionProbe::enabledProbes().empty() ? nullptr : ReflectionProbe::For(it.bounds.center);
  Features f;
  f.lit = !(mat.shader() && !mat.shader()->lit);
  // 0 is no shadow, 1 hard and 2 soft. Unlit materials and renderers that don't receive shadows
  // get 0.
  f.shadow = f.lit && receive > 0.f ? (m_frame.softShadows ? 2 : 1) : 0;
  f.bumped = f.lit && bump;
  f.specBake = f.bumped && FindTex(mat, "_SpecCube");
  f.lights = f.lit ? PickItemLights(it.bounds) : 0;
  f.probe = f.lit && probe && probe->intensity > 0.f;
  f.reflect = reflectivity > 0.f;
  f.fog = m_frame.fogMode;
  f.textured = main != nullptr;
  // Kept from before the caster test, so Choose can tell an item that receives no shadows from one
  // that merely lies outside them.
  const int receiving = f.shadow;
  // Out of every caster's shadow volume: no lookups, the map would say "lit" anyway.
  if (f.shadow && m_options.pieces && !m_reach.MayShadow(it.bounds, it.renderer, f.bumped)) f.shadow = 0;
  // A long floor or wall in pieces, each with the lights that reach it and shadow lookups
  // only where a shadow can fall: not on triangles facing away from the sun (a bumped
  // normal may still face it), not on a strip out of every caster's shadow volume.
  const bool part = f.shadow > 0 && !f.bumped;
  // Pieces pay off only with two or more lights or with shadow lookups to save; otherwise the
  // slice size is 0.
  const float slice = f.lights >= 2 || part ? kPieceSize : 0.f;
  const auto* pieces = !m_options.pieces ? nullptr : m_pieces.Get(it.renderer, it.mesh, it.model, slice, part ? &m_frame.sunDir : nullptr, static_cast<unsigned>(m_framesDone));
  if (!pieces) {
    f.spots = f.lights > 0 && ItemHasSpot();
    DrawPart(it, mat, Choose(f, receiving, it.bounds), *it.mesh, 0, 0, receive, probe);
    return;
  }
  // Neighbouring pieces that draw alike (the same program, the same lights) go as one draw.
  const Frustum view(m_frame.viewProj);
  Features runFeatures = f;
  std::vector<Light*> runLights;
  uint32_t runFirst = 0, runCount = 0;
  // Draws the collected run with the lights it was chosen for, since m_itemLights holds those of
  // the piece picked last. An empty run returns before pieces->front() is touched, so an empty
  // list is no problem.
  auto flush = [&] {
    if (runCount == 0) return;
    m_itemLights = runLights;
    DrawPart(it, mat, runFeatures, *pieces->front().mesh, runFirst, runCount, receive, probe);
    runCount = 0;
  };
  for (const MeshPiece& piece : *pieces) {
    // A piece out of view also ends the run, as its indices leave a gap. After a run of 0 to 300,
    // a skipped piece of 150 puts the next one at 450, not 300, so it starts a new draw.
    if (!view.Intersects(piece.bounds)) continue;
    Features pf = f;
    if (!piece.facesSun || (pf.shadow && !m_reach.MayShadow(piece.bounds, it.renderer, f.bumped))) pf.shadow = 0;
    pf.lights = f.lit ? PickItemLights(piece.bounds) : 0;
    pf.spots = pf.lights > 0 && ItemHasSpot();
    pf = Choose(pf, receiving, piece.bounds);
    // Runs of equal pieces grow in place: indices 0 to 300 followed by a piece of 150 starting at
    // 300 become one draw of 450.
    if (runCount > 0 && piece.firstIndex == runFirst + runCount && pf.Key() == runFeatures.Key() && m_itemLights == runLights) {
      runCount += piece.indexCount;
      continue;
    }
    std::vector<Light*> lights = m_itemLights;  // the flush below hands the last run's over
    flush();
    runFeatures = pf;
    runLights = std::move(lights);
    runFirst = piece.firstIndex;
    runCount = piece.indexCount;
  }
  flush();
}

// A `count` of 0 means the whole mesh. With no program for these features the part is skipped.
void GlRenderer::DrawPart(const Item& it, const Material& mat, const Features& f, const Mesh& mesh, uint32_t first, uint32_t count, float receive,
                          const ReflectionProbe* probe) {
  GlProgram* program = Standard(f);
  if (!program) return;
  GlProgram& p = *program;
  const Mat4& model = it.model;
  p.Set("uModel", model);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
  p.Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
  p.Set("uColor", FindVector(mat, "_Color", Color(1.f)));
  const float gloss = FindFloat(mat, "_Glossiness", 0.2f);
  p.Set("uGlossiness", gloss);
  // The specular lobe's power and its normalisation, once an object rather than a pixel.
  const float power = std::exp2(gloss * 10.f + 1.f);
  p.Set("uSpecPower", power);
  p.Set("uSpecScale", (power + 8.f) / 25.f * gloss * 0.35f);
  p.Set("uEmission", ToLinear(Color(FindVector(mat, "_EmissionColor", Vec4(0.f)))));
  if (f.shadow) p.Set("uShadowStrength", receive);
  if (f.lights) SetItemLights(p, f.lights);
  const auto* main = FindTex(mat, "_MainTex");
  // Texture units are fixed: 0 main, 1 the shadow map bound by SetFrameUniforms, 2 reflection, 3
  // probe, 4 bump, 5 baked specular. A new texture must not take unit 1, which is bound once a
  // camera and not for each draw.
  if (main) GlResources::Bind(*main->texture, 0);
  p.Set("uMainTexST", main ? Vec4(main->scale, main->offset) : Vec4(1.f, 1.f, 0.f, 0.f));
  if (f.bumped) {
    // FindTex isn't checked for null, since DrawItem sets `bumped` only after finding this
    // texture; `reflect` below depends on _ReflectionTex in the same way.
    GlResources::Bind(*FindTex(mat, "_BumpMap")->texture, 4);
    if (const auto* spec = FindTex(mat, "_SpecCube")) GlResources::Bind(*spec->texture, 5);
    p.Set("uLightmapDir", Vec3(FindVector(mat, "_LightmapDir", Vec4(0.f, 1.f, 0.f, 1.f))));
    p.Set("uLightmapColor", ToLinear(Color(FindVector(mat, "_LightmapColor", Vec4(0.f)))));
  }
  if (f.reflect) {
    GlResources::Bind(*FindTex(mat, "_ReflectionTex")->texture, 2);
    p.Set("uReflectivity", FindFloat(mat, "_Reflectivity", 0.5f));
    // Read from the material alone, without the global fallback of the other properties; identity
    // if it is unset.
    const Mat4* pm = mat.properties().FindMatrix("_ProjMatrix");
    p.Set("uProjMatrix", pm ? *pm : Mat4(1.f));
    p.Set("uObjectScale", it.renderer->transform()->lossyScale());
  }
  if (f.probe) {
    GlResources::Bind(*probe->texture(), 3);
    p.Set("uProbeStrength", probe->intensity);
  }
  auto* mb = GlResources::Upload(mesh);
  glBindVertexArray(mb->vao);
  const auto n = count > 0 ? static_cast<GLsizei>(count) : static_cast<GLsizei>(mb->indexCount);
  // The offset is in bytes: a first index of 300 starts at byte 1200.
  glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<size_t>(first) * sizeof(uint32_t)));
}

void GlRenderer::DrawCamera(Camera& cam, bool toScreen) {
  // Levels 0 to 4 draw, so five cameras may be nested; the sixth returns without touching its
  // target.
  if (m_depth > 4) return;  // a mirror that sees a mirror that sees a mirror...
  ++m_depth;
  const bool wasDrawingCube = m_drawingCube;
  // Saved and restored around the call, like the current camera, because a nested camera may or
  // may not draw a cube map.
  m_drawingCube = cam.targetTexture && cam.targetTexture->isCubemap;
  Camera* previous = Camera::current();
  const Mat4 view = cam.worldToCameraMatrix();
  const Mat4 viewProj = cam.projectionMatrix() * view;
  const Frustum frustum(viewProj);
  const Vec3 camPos = cam.transform()->position();

  // Cull, then let renderers' hooks run (they may draw other cameras) before drawing.
  std::vector<Item> items;
  // Copied, so a hook that enables or disables a renderer doesn't disturb this loop's source.
  std::vector<MeshRenderer*> renderers = MeshRenderer::enabledRenderers();
  for (MeshRenderer* r : renderers) {
    if (!r->isActiveAndEnabled()) continue;
    if (!(cam.cullingMask & (1 << r->gameObject()->layer()))) continue;
    auto* f = r->GetComponent<MeshFilter>();
    auto mesh = f ? f->sharedMesh() : nullptr;
    if (!mesh || mesh->indices.empty()) continue;
    Bounds b = r->bounds();
    if (!frustum.Intersects(b)) continue;
    items.push_back({r, mesh, r->transform()->localToWorldMatrix(), glm::length(b.center - camPos), b});
  }
  Camera::setCurrent(&cam);
  for (const Item& it : items) {
    it.renderer->setVisible(true);
    // May re-enter DrawCamera, which changes bindings, the shadow map and m_localLights. For that
    // reason the sun's pass, the light collection and the target binding all come after this loop.
    it.renderer->NotifyWillRender(&cam);
  }

  // With no per-pixel light budget (mirror views) the sun still lights, without shadows.
  Light* sun = Light::sun();
  // Without a sun the direction still has to be a valid unit vector for the shaders, while its
  // colour is black.
  Vec3 sunDir = sun ? glm::normalize(sun->transform()->forward()) : glm::normalize(Vec3(0.3f, -1.f, 0.4f));
  Vec3 sunColor = sun ? ToLinear(sun->color) * sun->intensity : Vec3(0.f);
  float shadowStrength = 0.f;
  std::vector<Bounds> receivers;
  for (const Item& it : items)
    if (it.renderer->receiveShadows) receivers.push_back(it.bounds);
  // The strength stays 0 unless a shadow pass really ran, and that 0 is what turns shadows off in
  // DrawItem.
  if (sun && RenderSettings::pixelLightCount() > 0 && sun->shadows != LightShadows::None && ShadowPass(cam, *sun, receivers))
    shadowStrength = std::clamp(sun->shadowStrength, 0.f, 1.f);
  LightSelection::Collect(cam.cullingMask, m_localLights);

  // Target and viewport.
  GLint x = 0, y = 0;
  GLsizei w = m_screenW, h = m_screenH;
  Vec4 pr = cam.pixelRect();
  GLuint targetFbo = m_screenFbo;
  if (!toScreen && cam.targetTexture) targetFbo = GlResources::PrepareTarget(*cam.targetTexture)->fbo;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  x = static_cast<GLint>(pr.x);
  y = static_cast<GLint>(pr.y);
  w = static_cast<GLsizei>(pr.z);
  h = static_cast<GLsizei>(pr.w);
  // Depth of field draws the view offscreen first, at its origin, then blurs it into place.
  const DepthOfField* dof = m_framesDone > 0 ? DepthOfField::For(cam) : nullptr;
  if (dof && !m_dof.Ready()) dof = nullptr;
  // The real position is kept for Resolve, because x and y become 0 for the offscreen target.
  const GLint viewX = x, viewY = y;
  if (dof) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);  // of the target bound above
    m_dof.Begin(w, h, samples);
    x = y = 0;
  }
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // glClear ignores the viewport, so only the scissor keeps it from wiping other cameras' parts of
  // the target.
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    // The colour needs no clear, as DrawSky later fills the pixels that no opaque surface covered.
    case CameraClearFlags::Skybox: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::SolidColor: {
      Color c = cam.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Meshes wind clockwise seen from the front; mirror views swap that.
  glFrontFace(GraphicsDevice::invertCulling() ? GL_CCW : GL_CW);
  SetFrameUniforms(cam, viewProj, sunDir, sunColor, sun && sun->shadows == LightShadows::Soft);

  // Points into `items`, which must not grow or be reordered while the draw lists are in use.
  struct Draw {
    const Item* item;
    const Material* material;
    int queue;
  };
  std::vector<Draw> opaque, transparent;
  for (const Item& it : items) {
    const auto& mats = it.renderer->sharedMaterials();
    if (mats.empty()) {
      opaque.push_back({&it, Material::Default().get(), 2000});
      continue;
    }
    // Each material that is set draws the whole item once, so one renderer can appear in both
    // lists. Empty slots draw nothing.
    for (const auto& m : mats)
      if (m) (m->transparent() ? transparent : opaque).push_back({&it, m.get(), m->renderQueue});
  }
  std::stable_sort(opaque.begin(), opaque.end(), [](const Draw& a, const Draw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    return a.item->distance < b.item->distance;  // front to back saves shading
  });
  std::stable_sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    // Far to near within a queue, because blending needs what lies behind to be there already:
    // distances 3, 9 and 5 draw as 9, 5, 3.
    return a.item->distance > b.item->distance;
  });
  glDisable(GL_BLEND);
  for (const Draw& d : opaque) DrawItem(*d.item, *d.material, shadowStrength);
  // The sky after the opaque pass: the depth test skips every pixel already covered.
  if (cam.clearFlags == CameraClearFlags::Skybox) {
    DrawSky(cam, viewProj, sunDir, sunColor);
    // DrawSky turns face culling off, and the transparent items below rely on it.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
  }
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are still hidden by opaque ones but don't block each other.
  glDepthMask(GL_FALSE);
  for (const Draw& d : transparent) DrawItem(*d.item, *d.material, shadowStrength);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  DrawFlares(cam, sunDir);
  // Comes after the flares, so they are blurred with the rest of the view, and uses the saved
  // position in the real target.
  if (dof) m_dof.Resolve(cam, *dof, targetFbo, viewX, viewY, w, h, m_emptyVao);
  glBindVertexArray(0);
  // Undoes the swap a mirror view may have made, so code that runs later finds the usual winding.
  glFrontFace(GL_CW);
  Camera::setCurrent(previous);
  m_drawingCube = wasDrawingCube;
  --m_depth;
}

// Copies framebuffer 0 at the size of the last RenderFrame as RGBA rows from top to bottom.
bool GlRenderer::ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) {
  width = m_screenW;
  height = m_screenH;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL rows go bottom-up; blended text leaves alpha below 1, an image file wants it opaque.
  const size_t row = static_cast<size_t>(width) * 4;
  // Swaps rows from both ends toward the middle: with a height of 5, rows 0 and 4 and rows 1 and 3
  // change places and row 2 stays.
  for (int r = 0; r < height / 2; ++r)
    std::swap_ranges(rgba.begin() + static_cast<long>(row * static_cast<size_t>(r)), rgba.begin() + static_cast<long>(row * static_cast<size_t>(r + 1)),
                     rgba.begin() + static_cast<long>(row * static_cast<size_t>(height - 1 - r)));
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace engine
