/*
 * Renders one camera view into an offscreen colour and depth pair, then blurs it into the real
 * framebuffer with one full-screen triangle. Init must succeed and Ready must return true before
 * the pair Begin and Resolve is used; the scene is drawn between those two calls. Begin keeps its
 * targets from call to call and rebuilds them when the size or sample count changes. With
 * multisampling the scene goes into separate renderbuffers, which Resolve first copies down into
 * the textures the blur samples.
 */
#include "engine/render/gl/GlDepthOfField.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

GlDepthOfField::~GlDepthOfField() {
  if (GlResources::contextAlive()) Release();
}

// Zeroing the names and the size makes a second call do nothing and forces the next Begin to
// allocate again.
void GlDepthOfField::Release() {
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_color) glDeleteTextures(1, &m_color);
  if (m_depth) glDeleteTextures(1, &m_depth);
  if (m_msFbo) glDeleteFramebuffers(1, &m_msFbo);
  if (m_msColor) glDeleteRenderbuffers(1, &m_msColor);
  if (m_msDepth) glDeleteRenderbuffers(1, &m_msDepth);
  m_fbo = m_color = m_depth = 0;
  m_msFbo = m_msColor = m_msDepth = 0;
  m_w = m_h = m_samples = 0;
}

bool GlDepthOfField::Init(const std::string& shaderDir, bool gles, std::string& error) {
  return m_program.Defer(shaderDir, "dof.vert", "dof.frag", gles, error);
}

void GlDepthOfField::Begin(int w, int h, int samples) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // Counts of 0 and 1 both mean no multisampling; folding them into 0 keeps a change between them
  // from rebuilding the targets.
  samples = samples > 1 ? samples : 0;
  if (w != m_w || h != m_h || samples != m_samples || !m_fbo) {
    Release();
    m_w = w;
    m_h = h;
    m_samples = samples;
    glGenTextures(1, &m_color);
    glBindTexture(GL_TEXTURE_2D, m_color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    // GLES 3.0 samples depth textures only with nearest filtering.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (samples) {
      glGenRenderbuffers(1, &m_msColor);
      glBindRenderbuffer(GL_RENDERBUFFER, m_msColor);
      // The formats match the textures above, because GLES 3.0 resolves multisampled buffers only
      // between equal formats.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
      glGenRenderbuffers(1, &m_msDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, m_msDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      glGenFramebuffers(1, &m_msFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, m_msFbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_msDepth);
    }
  }
  // The scene is drawn into the multisampled buffers if there are any; Release has zeroed m_msFbo
  // when samples is 0, so m_fbo is taken then.
  glBindFramebuffer(GL_FRAMEBUFFER, m_msFbo ? m_msFbo : m_fbo);
}

void GlDepthOfField::Resolve(const Camera& camera, const DepthOfField& effect, GLuint target, int x, int y, int w, int h, GLuint emptyVao) {
  if (m_msFbo) {
    // Resolve the samples into the textures the blur reads (a copy, not a shader pass).
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_msFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo);
    // Source and destination rectangles are equal, as a multisample resolve requires, and a blit
    // that includes depth accepts only GL_NEAREST.
    glBlitFramebuffer(0, 0, m_w, m_h, 0, 0, m_w, m_h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(x, y, w, h);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The triangle must leave the target's depth alone; the mask is turned on again at the end
  // because a later depth clear obeys it.
  glDepthMask(GL_FALSE);
  m_program.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m_depth);
  m_program.Set("uColor", 0);
  m_program.Set("uDepth", 1);
  const float viewH = static_cast<float>(h);
  // The size of one offscreen pixel in texture coordinates: a view of 800 x 600 gives (1/800,
  // 1/600). Begin keeps both sizes at 1 or more, so nothing divides by zero.
  m_program.Set("uTexel", Vec2(1.f / static_cast<float>(m_w), 1.f / static_cast<float>(m_h)));
  m_program.Set("uNearFar", Vec2(camera.nearClipPlane, camera.farClipPlane));
  m_program.Set("uOrtho", camera.orthographic ? 1.f : 0.f);
  m_program.Set("uFocus", std::max(effect.focusDistance, 1e-3f));
  m_program.Set("uLens", effect.LensFactorPixels(viewH));
  // maxBlur is a fraction of the view's height, so the blur looks alike at any resolution: 0.02 at
  // 600 pixels allows 12. A negative value counts as no blur.
  m_program.Set("uMaxBlur", std::max(effect.maxBlur, 0.f) * viewH);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
