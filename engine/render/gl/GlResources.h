#pragma once
#include "engine/render/gl/GlApi.h"

#include "engine/render/GpuResource.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace engine {

// GPU copies of meshes, textures and render targets, made on first use and remade when
// the asset changes. Each carries the context generation it was made in, so a resource
// outliving its context is neither used nor deleted in a later one.
class GlResources {
 public:
  struct MeshBuffers : GpuResource {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
    int generation = 0;
    ~MeshBuffers() override;
  };
  struct TextureName : GpuResource {
    GLuint id = 0;
    int generation = 0;
    ~TextureName() override;
  };
  struct Target : GpuResource {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool cube = false;
    int generation = 0;
    ~Target() override;
  };

  // A new context: resources of older ones are made again on use.
  static void BeginContext();
  static void EndContext();
  static bool contextAlive();
  static int generation();

  static MeshBuffers* Upload(const Mesh& mesh);
  static GLuint Bind(const Texture& texture, int unit);
  // The render target, its framebuffer drawing into the texture's active face when it
  // is a cube map (the framebuffer is left bound then).
  static Target* PrepareTarget(const RenderTexture& rt);
};

}  // namespace engine
