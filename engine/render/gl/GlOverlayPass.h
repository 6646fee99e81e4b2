#pragma once
#include "engine/render/gl/GlApi.h"

#include "engine/core/Math.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

// Draws what sits over the scene: editor gizmos (in the space of a camera) and the 2D
// canvas (screen pixels).
class GlOverlayPass {
 public:
  bool Init(const std::string& shaderDir, bool gles, std::string& error);
  ~GlOverlayPass();
  void DrawGizmos(const Mat4& viewProj);
  void DrawCanvas(const Canvas2D& canvas, int screenWidth, int screenHeight);

 private:
  GlProgram m_color, m_canvas;
  GLuint m_lineVao = 0, m_lineVbo = 0;
  GLuint m_canvasVao = 0, m_canvasVbo = 0, m_canvasEbo = 0;
};

}  // namespace engine
