/*
 * Draws gizmo lines and meshes against the scene's depth, and the 2D canvas on top of everything
 * in pixels. Init builds the canvas program at once but only defers the gizmo one, and records the
 * vertex layouts in two vertex arrays that the draw calls bind again. Both draw calls send their
 * vertices afresh each time, set the GL state they need themselves, and turn depth writes back on
 * at the end. They draw into whatever framebuffer is bound; DrawGizmos also relies on the caller's
 * viewport, while DrawCanvas sets its own.
 */
#include "engine/render/gl/GlOverlayPass.h"

#include <cstddef>
#include <vector>

#include "engine/render/Gizmos.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

bool GlOverlayPass::Init(const std::string& dir, bool gles, std::string& error) {
  if (!m_color.Defer(dir, "color.vert", "color.frag", gles, error)) return false;  // gizmos only
  if (!m_canvas.Build(dir, "canvas.vert", "canvas.frag", gles, error)) return false;
  glGenVertexArrays(1, &m_lineVao);
  glGenBuffers(1, &m_lineVbo);
  glBindVertexArray(m_lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
  glEnableVertexAttribArray(0);
  // The pointer call stores the buffer bound to GL_ARRAY_BUFFER at that moment, so the buffer has
  // to be bound first. The colour starts right after the position, at byte sizeof(Vec3), and goes
  // to attribute 3.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Gizmos::LineVertex), nullptr);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Gizmos::LineVertex), reinterpret_cast<const void*>(sizeof(Vec3)));

  glGenVertexArrays(1, &m_canvasVao);
  glGenBuffers(1, &m_canvasVbo);
  glGenBuffers(1, &m_canvasEbo);
  glBindVertexArray(m_canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_canvasVbo);
  // The element buffer binding is part of the vertex array's state, so it is made while
  // m_canvasVao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_canvasEbo);
  using V = Canvas2D::Vertex;
  const GLsizei stride = sizeof(V);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, halfSize)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(V, params)));
  glBindVertexArray(0);
  return true;
}

// GL ignores the name 0 in these deletes, so an object whose Init stopped early can be destroyed
// too.
GlOverlayPass::~GlOverlayPass() {
  if (!GlResources::contextAlive()) return;
  glDeleteVertexArrays(1, &m_lineVao);
  glDeleteBuffers(1, &m_lineVbo);
  glDeleteVertexArrays(1, &m_canvasVao);
  glDeleteBuffers(1, &m_canvasVbo);
  glDeleteBuffers(1, &m_canvasEbo);
}

void GlOverlayPass::DrawGizmos(const Mat4& viewProj) {
  if (!m_color.Ready()) return;
  // A copy, because the edges of wire meshes are appended below and must not end up in the shared
  // list.
  std::vector<Gizmos::LineVertex> lines = Gizmos::lines();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Gizmos are tested against the scene's depth but do not write their own, so they don't hide one
  // another.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m_color.Use();
  for (const auto& m : Gizmos::meshes()) {
    if (m.wire) {
      // Edges of every triangle, as lines.
      const auto& p = m.mesh->positions;
      const auto& ix = m.mesh->indices;
      for (size_t i = 0; i + 2 < ix.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
          // For e = 0, 1, 2 the corner pairs are (0,1), (1,2) and (2,0). An edge shared by two
          // triangles is added twice, and an edge with an index past the positions is skipped.
          uint32_t a = ix[i + static_cast<size_t>(e)], b = ix[i + static_cast<size_t>((e + 1) % 3)];
          if (a >= p.size() || b >= p.size()) continue;
          // The points are moved to world space here, so wire edges from many meshes fit in one
          // draw with viewProj alone.
          lines.push_back({Vec3(m.matrix * Vec4(p[a], 1.f)), m.color});
          lines.push_back({Vec3(m.matrix * Vec4(p[b], 1.f)), m.color});
        }
      continue;
    }
    auto* mb = GlResources::Upload(*m.mesh);
    m_color.Set("uMvp", viewProj * m.matrix);
    m_color.Set("uColor", m.color);
    glBindVertexArray(mb->vao);
    glDrawElements(GL_TRIANGLES, mb->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  if (!lines.empty()) {
    m_color.Set("uMvp", viewProj);
    // Line vertices bring their own colours, so the uniform is plain white.
    m_color.Set("uColor", Color(1.f));
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lines.size() * sizeof(Gizmos::LineVertex)), lines.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size()));
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void GlOverlayPass::DrawCanvas(const Canvas2D& canvas, int w, int h) {
  if (canvas.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, w, h);
  m_canvas.Use();
  m_canvas.Set("uScreenSize", Vec2(static_cast<float>(w), static_cast<float>(h)));
  m_canvas.Set("uTex", 0);
  glBindVertexArray(m_canvasVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_canvasVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.vertices().size() * sizeof(Canvas2D::Vertex)), canvas.vertices().data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_canvasEbo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(canvas.indices().size() * sizeof(uint32_t)), canvas.indices().data(),
               GL_STREAM_DRAW);
  const Texture* bound = nullptr;
  bool first = true;
  for (const auto& b : canvas.batches()) {
    const Texture& tex = b.texture ? *b.texture : *Texture2D::White();
    // Batches in a row with the same texture skip the bind. One whose pixels changed since the
    // upload, seen by its version, goes through Bind even if it was the last one bound.
    if (first || bound != &tex || tex.gpu.version != tex.version()) GlResources::Bind(tex, 0);
    bound = &tex;
    first = false;
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // Canvas clips count y from the top and GL from the bottom: with h = 100, a clip at y = 10
      // of height 20 starts at 100 - 10 - 20 = 70.
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(static_cast<float>(h) - b.clip.y - b.clip.height),
                static_cast<GLsizei>(b.clip.width), static_cast<GLsizei>(b.clip.height));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes, so a batch starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  // A clipped last batch would otherwise leave the scissor on and cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
