#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/GlApi.h"

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/ShadowReach.h"
#include "engine/render/gl/GlDepthOfField.h"
#include "engine/render/gl/GlOverlayPass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlScreenTarget.h"

namespace engine {

class Mesh;
class ReflectionProbe;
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
    int shadowMapSize = 2048;  // the largest shadow map, and the texel density of the old full-view box
    // No --msaa given: the quality setting picks the screen's anti-aliasing each frame
    // (the window then has no samples of its own).
    bool qualityAntiAliasing = false;
    // Still meshes in pieces, with shadow lookups only where a shadow can fall; false
    // draws every mesh whole with every lookup, the reference the pieces must match.
    bool pieces = true;
  };
  // Null with `error` when a shader is missing or does not build.
  static std::unique_ptr<GlRenderer> Create(const Options& options, std::string& error);
  ~GlRenderer() override;

  void RenderFrame(int width, int height) override;
  void RenderCamera(Camera& camera) override;
  bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) override;
  std::string description() const override { return m_description; }
  void WaitIdle() override { glFinish(); }
  // How often the shadow map's storage was made, and its size now (texels).
  int shadowMapAllocations() const { return m_shadowAllocations; }
  int shadowMapWidth() const { return m_shadowW; }
  int shadowMapHeight() const { return m_shadowH; }
  size_t standardPrograms() const { return m_variants.size(); }  // variants built so far
  // Frames a shadow map larger than every camera needs is kept before it shrinks.
  static constexpr int kShadowShrinkFrames = 120;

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
  // False when nothing in view receives shadows (then none are drawn).
  bool ShadowPass(const Camera& camera, Light& sun, const std::vector<Bounds>& receivers);
  void ResizeShadowMap(int w, int h);
  void FitShadowMapToLastFrame();
  void DrawSky(const Camera& camera, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor);
  void SetFrameUniforms(const Camera& camera, const Mat4& viewProj, const Vec3& sunDir, const Vec3& sunColor, bool softShadows);
  void DrawItem(const Item& item, const Material& material, float shadowStrength);
  // GlRendererLights.cpp: point and spot lights of one object, the flares of a camera.
  // PickItemLights chooses them (how many), SetItemLights hands them to the program,
  // `slots` of them: a program with more slots than lights gets black ones.
  int PickItemLights(const Bounds& bounds);
  int LightBudget() const;  // the most lights an object may have
  void SetItemLights(GlProgram& program, int slots);
  bool ItemHasSpot() const;  // among the lights PickItemLights chose
  void DrawFlares(const Camera& camera, const Vec3& sunDir);

  // The standard shader is compiled once per set of features (GlRendererVariants.cpp):
  // bits of a key, see Key.
  struct Features {
    bool lit = false, bumped = false, specBake = false, probe = false, reflect = false;
    int lights = 0;  // point and spot lights, 0-4
    bool spots = false;  // some of them are spots (point lights skip the cone)
    bool textured = true;  // false: no main texture, the colour made linear per vertex
    int shadow = 0;  // 0 none, 1 hard, 2 soft
    int fog = 0;     // 0 off, 1 linear, 2 exp, 3 exp2
    unsigned Key() const;
    std::string Defines() const;
  };
  // One draw of `count` indices of `mesh` from `first` (0: all of it): the item's mesh
  // or a run of its pieces, with the features given.
  void DrawPart(const Item& item, const Material& material, const Features& features, const Mesh& mesh, uint32_t first, uint32_t count,
                float receive, const ReflectionProbe* probe);
  // The program for these features, built on first use, in use, its frame uniforms set;
  // null (logged once) when it does not build.
  GlProgram* Standard(const Features& f);
  // The features a draw of `f` uses (GlRendererVariants.cpp): its own program once it is
  // built, else a built one that covers it, while little of the screen wants it.
  // `receiving`: the shadow level the object takes where it may be shadowed.
  Features Choose(const Features& f, int receiving, const Bounds& bounds);
  float ScreenShare(const Bounds& bounds) const;  // its bounds' rectangle, 1: all of it
  void ApplyFrameUniforms(GlProgram& p);
  struct FrameUniforms {
    Mat4 viewProj{1.f}, lightViewProj{1.f};
    Vec3 cameraPos{0.f}, sunDir{0.f, -1.f, 0.f}, sunColor{0.f}, ambient{0.f}, skyTop{0.f}, skyGround{0.f}, fogColor{0.f};
    Vec4 fog{0.f};
    Vec2 shadowTexel{0.f};
    Vec2 shadowUsed{1.f};  // the part of the map this camera's box fills
    float normalOffset = 0;
    int fogMode = 0;
    bool softShadows = false;
  };
  struct Variant {
    Features features;
    std::unique_ptr<GlProgram> program;  // null: it did not build
    unsigned long long frameSerial = 0;  // the frame uniforms it holds
  };

  Options m_options;
  std::string m_description;
  GlProgram m_shadow, m_sky;
  std::map<unsigned, Variant> m_variants;
  std::map<unsigned, float> m_wanted;  // screen share drawn with a borrowed program, this camera
  unsigned long long m_wantedSerial = 0;
  FrameUniforms m_frame;
  unsigned long long m_frameSerial = 0;
  GlOverlayPass m_overlay;
  GlDepthOfField m_dof;
  GlScreenTarget m_screenTarget;
  GLuint m_screenFbo = 0;  // where screen cameras draw this frame
  GLuint m_emptyVao = 0;
  GLuint m_shadowFbo = 0, m_shadowTex = 0;
  int m_shadowW = 0, m_shadowH = 0;  // the shadow map's texels as it is now
  int m_shadowNeedW = 0, m_shadowNeedH = 0;  // the largest box of this frame so far
  int m_shadowOversizedFrames = 0, m_shadowAllocations = 0;
  Vec2 m_shadowUsed{1.f};
  Mat4 m_lightViewProj{1.f};
  float m_shadowTexelWorld = 0.f;
  int m_screenW = 1, m_screenH = 1;
  // Frames put on the screen. The first is drawn without depth of field: its pass (and the
  // software rasteriser's compile of it) was a third of the menu's time to its first frame.
  unsigned long long m_framesDone = 0;
  std::vector<Light*> m_localLights, m_itemLights;  // this camera's, this object's
  // Long and wide meshes are cut into pieces about this many metres a side: a piece is
  // in range of one or two lamps of a row rather than the four nearest the whole floor,
  // and a barrier's shadow claims only the pieces it can fall on.
  static constexpr float kPieceSize = 4.f;
  MeshPieceCache m_pieces;
  ShadowReach m_reach;  // the casters of the last shadow pass
  std::shared_ptr<Texture2D> m_flareTex;
  std::shared_ptr<Mesh> m_flareQuad;
  bool m_drawingCube = false;  // a probe face: its own cube must not be sampled
  int m_depth = 0;  // nesting of camera draws (mirror cameras inside a camera)
};

}  // namespace engine
