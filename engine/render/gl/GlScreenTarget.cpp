/*
 * Gives the screen's cameras a framebuffer to draw into and then brings the result to framebuffer
 * 0. Each frame Begin settles the mode, makes or reuses the storage and returns the framebuffer;
 * Finish then resolves the samples or runs the FXAA pass, going by the mode Begin stored. That
 * mode is kept apart from the one the storage was made for, which decides how the storage is
 * freed.
 */
#include "engine/render/gl/GlScreenTarget.h"

#include <algorithm>

#include "engine/render/RenderQuality.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

// With the context gone its names are gone too, so no GL call is made.
GlScreenTarget::~GlScreenTarget() {
  if (GlResources::contextAlive()) Release();
}

// The colour name is a texture for Fxaa and a renderbuffer otherwise, so m_made must still hold
// the old mode here and is reset last.
void GlScreenTarget::Release() {
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_made == Mode::Fxaa) {
    if (m_color) glDeleteTextures(1, &m_color);
  } else if (m_color) {
    glDeleteRenderbuffers(1, &m_color);
  }
  if (m_depth) glDeleteRenderbuffers(1, &m_depth);
  m_fbo = m_color = m_depth = 0;
  m_w = m_h = 0;
  m_made = Mode::Direct;
}

bool GlScreenTarget::Init(const std::string& shaderDir, bool gles, std::string& error) {
  m_gles = gles;
  return m_fxaa.Defer(shaderDir, "fxaa.vert", "fxaa.frag", gles, error);
}

// A multisampled resolve must land in the same colour format (GLES, WebGL): a canvas
// made without alpha is RGB8, and blitting RGBA8 samples onto it fails and leaves the
// scene black. Desktop GL converts, but matching costs nothing there either.
static GLenum WindowColourFormat(bool gles) {
  constexpr GLenum kBackLeft = 0x0402;  // desktop GL's name for the back buffer; GLES headers lack it
  GLint alpha = 8;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, gles ? GL_BACK : kBackLeft,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  // Empties the error queue so a failed query isn't blamed on later calls; alpha then normally
  // keeps its initial 8, giving RGBA8.
  while (glGetError() != GL_NO_ERROR) {
  }
  return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}

GLuint GlScreenTarget::Begin(Mode mode, int w, int h) {
  // Falling back before m_mode is stored makes Finish and mode() see Direct as well.
  if (mode == Mode::Fxaa && !m_fxaa.Ready()) mode = Mode::Direct;  // its error is logged once
  m_mode = mode;
  // A window of 0 x 0 becomes 1 x 1, which also keeps the divisions in Finish valid.
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (mode == Mode::Direct) {
    Release();  // a switch back frees the memory at once
    return 0;
  }
  if (mode != m_made || w != m_w || h != m_h) {
    Release();
    // Set after Release, which clears all three.
    m_made = mode;
    m_w = w;
    m_h = h;
    // Asked once, as zero means not yet known. The query binds framebuffer 0, so it must come
    // before the new one is bound.
    if (mode == Mode::Multisample && !m_resolveFormat) m_resolveFormat = WindowColourFormat(m_gles);
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    if (mode == Mode::Fxaa) {
      // Filtered reads: the pass samples between pixels along an edge.
      glGenTextures(1, &m_color);
      glBindTexture(GL_TEXTURE_2D, m_color);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
      glGenRenderbuffers(1, &m_depth);
      glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    } else {
      glGenRenderbuffers(1, &m_color);
      glBindRenderbuffer(GL_RENDERBUFFER, m_color);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, RenderQuality::kHighSamples, m_resolveFormat, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color);
      glGenRenderbuffers(1, &m_depth);
      glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, RenderQuality::kHighSamples, GL_DEPTH_COMPONENT24, w, h);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }
  // Reused storage is not bound here, so the caller can't count on the binding.
  return m_fbo;
}

void GlScreenTarget::Finish(GLuint emptyVao) {
  if (m_mode == Mode::Direct || !m_fbo) return;
  if (m_mode == Mode::Multisample) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, at equal size.
    glBlitFramebuffer(0, 0, m_w, m_h, 0, 0, m_w, m_h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m_w, m_h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  m_fxaa.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, m_color);
  m_fxaa.Set("uColor", 0);
  // One pixel in texture coordinates: 1/1280 by 1/720 for a 1280 x 720 target.
  m_fxaa.Set("uTexel", Vec2(1.f / static_cast<float>(m_w), 1.f / static_cast<float>(m_h)));
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Depth writes come back on, or later depth clears would do nothing; the tests and blending
  // disabled above stay off.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
