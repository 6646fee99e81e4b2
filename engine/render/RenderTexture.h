#pragma once
#include "engine/render/Texture.h"

namespace engine {

// A texture cameras draw into (colour plus an optional depth buffer). The GPU side is
// made on first use by the backend; Release drops it.
class RenderTexture : public Texture {
 public:
  RenderTexture() = default;
  RenderTexture(int width, int height, int depthBits = 24);
  int depth() const { return m_depthBits; }
  void setSize(int width, int height);
  bool isPowerOfTwo = false;
  // Six square faces (reflection probes); a camera draws into face `activeFace`
  // (+X, -X, +Y, -Y, +Z, -Z) and shaders sample it by direction.
  bool isCubemap = false;
  int activeFace = 0;
  bool rendered = false;  // drawn into at least once
  // Never written to scene files (runtime-made textures).
  bool dontSave = false;
  bool isRenderTexture() const override { return true; }
  bool IsCreated() const { return gpu.resource != nullptr; }
  void Release() { gpu.resource.reset(); }

 private:
  int m_depthBits = 24;
};

}  // namespace engine
