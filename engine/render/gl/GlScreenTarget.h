#pragma once
#include <string>

#include "engine/render/gl/GlApi.h"

#include "engine/render/gl/GlProgram.h"

namespace engine {

// Where the screen's cameras draw when the quality setting picks the anti-aliasing (no
// --msaa given): the window has no samples of its own, so low draws into one offscreen
// colour + depth pair and one FXAA pass puts it on the screen, and high draws into a
// 4-sample pair resolved onto the screen. The UI is drawn after, straight on the screen,
// so text stays as sharp as it was.
class GlScreenTarget {
 public:
  enum class Mode { Direct, Fxaa, Multisample };
  GlScreenTarget() = default;
  ~GlScreenTarget();
  GlScreenTarget(const GlScreenTarget&) = delete;
  GlScreenTarget& operator=(const GlScreenTarget&) = delete;

  bool Init(const std::string& shaderDir, bool gles, std::string& error);
  // The framebuffer the screen's cameras draw into this frame (0 for Direct), sized
  // `w` x `h`; storage is made, kept or freed to fit the mode.
  GLuint Begin(Mode mode, int w, int h);
  // Puts what was drawn on the window's framebuffer.
  void Finish(GLuint emptyVao);
  Mode mode() const { return m_mode; }

 private:
  void Release();
  GlProgram m_fxaa;
  Mode m_mode = Mode::Direct;
  GLuint m_fbo = 0, m_color = 0, m_depth = 0;
  int m_w = 0, m_h = 0;
  Mode m_made = Mode::Direct;  // what the storage was made for
  bool m_gles = false;
  GLenum m_resolveFormat = 0;  // the window's colour format, found at the first resolve
};

}  // namespace engine
