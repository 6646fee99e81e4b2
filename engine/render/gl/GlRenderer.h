#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/GlDepthOfField.h"
#include "engine/render/gl/GlOverlayPass.h"
#include "engine/render/gl/GlProgram.h"

namespace engine {

class Mesh;
class MeshRenderer;
class Material;
class Light;
class Texture2D;

// The OpenGL 3.3 core / GLES 3.0 renderer. Needs a current context; made by the window
// backend once its context exists and destroyed before the context goes.
class GlRenderer final : public GraphicsDevice {
 public:
  struct Options {
    std::string shaderDir;
    bool gles = false;
    int shadowMapSize = 2048;
  };
  // Null with `error` when a shader is missing or does not build.
  static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
  ~GlRenderer() override;

  void RenderFrame(int width, int height) override;
  void RenderCamera(Camera& camera) override;
  bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
  std::string description() const override { return m_description; }
  void WaitIdle() override { glFinish(); }

 private:
  GlRenderer() = default;
  struct Item {
    MeshRenderer* renderer;
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
    float distance;
    Bounds bounds;
  };
  bool Init(const Options& o, std::string& error);
  void DrawCamera(Camera& camera, bool toScreen);
  bool ShadowPass(const Camera& camera, Light& sun);
  void DrawSky(const Camera& camera, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor);
  void SetFrameUniforms(const Camera& camera, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor, float shadowStrength,
                        bool softShadows);
  void DrawItem(const Item& item, const Material& material, float shadowStrength);
  // GlRendererLights.cpp: point and spot lights of one object, the flares of a camera.
  void SetItemLights(const Item& item);
  void DrawFlares(const Camera& camera, const Vec3& sunDir);

  Options m_options;
  std::string m_description;
  GlProgram m_standard, m_shadow, m_sky;
  GlOverlayPass m_overlay;
  GlDepthOfField m_dof;
  GLuint m_emptyVao = 0;
  GLuint m_shadowFbo = 0, m_shadowTex = 0;
  Mat4 m_lightViewProj{1.f};
  float m_shadowTexelWorld = 0.f;
  int m_screenW = 1, m_screenH = 1;
  std::vector<Light*> m_localLights, m_itemLights;  // this camera's, this object's
  int m_itemLightCount = -1;                        // as last given to the shader
  std::shared_ptr<Texture2D> m_flareTex;
  std::shared_ptr<Mesh> m_flareQuad;
  bool m_drawingCube = false;  // a probe face: its own cube must not be sampled
  int m_depth = 0;  // nesting of camera draws (mirror cameras inside a camera)
};

}  // namespace engine
