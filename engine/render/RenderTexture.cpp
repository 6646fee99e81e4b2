/*
 * Sizes a camera's draw target and drops its GPU side when the size really changes.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits) : m_depthBits(depthBits) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  wrapMode = WrapMode::Clamp;
  filterMode = FilterMode::Bilinear;
}

void RenderTexture::setSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == m_width && height == m_height) return;
  m_width = width;
  m_height = height;
  // The GPU side was made for the old size; once dropped, IsCreated is false until it is made
  // again.
  Release();
  ++m_version;
}

}  // namespace engine
