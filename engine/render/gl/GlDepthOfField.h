#pragma once
#include <string>

#include "engine/render/gl/GlApi.h"

#include "engine/render/gl/GlProgram.h"

namespace engine {

class Camera;
class DepthOfField;

// Draws a camera with depth of field: the scene goes into an offscreen colour + depth
// pair the size of the camera's view, then one full-screen pass blurs it into the real
// target by each pixel's circle of confusion. Only cameras with an enabled effect come
// here, so a camera without one draws as before with no extra pass.
class GlDepthOfField {
 public:
  GlDepthOfField() = default;
  ~GlDepthOfField();
  GlDepthOfField(const GlDepthOfField&) = delete;
  GlDepthOfField& operator=(const GlDepthOfField&) = delete;

  bool Init(const std::string& shaderDir, bool gles, std::string& error);
  // The blur's program, built the first time a camera with the effect draws.
  bool Ready() { return m_program.Ready(); }
  // Binds the offscreen target for a view `w` x `h` drawn with `samples` (the real
  // target's multisampling, so edges in focus stay as smooth as without the effect);
  // the caller then draws at (0, 0).
  void Begin(int w, int h, int samples);
  // Blurs what was drawn into framebuffer `target` at the view's place.
  void Resolve(const Camera& camera, const DepthOfField& effect, GLuint target, int x, int y, int w, int h, GLuint emptyVao);

 private:
  void Release();
  GlProgram m_program;
  GLuint m_fbo = 0, m_color = 0, m_depth = 0;
  GLuint m_msFbo = 0, m_msColor = 0, m_msDepth = 0;  // only while multisampling
  int m_w = 0, m_h = 0, m_samples = 0;
};

}  // namespace engine
