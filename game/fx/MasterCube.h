#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "game/fx/UV.h"

namespace game {

// Data for an authoring tool that lays textures out on a cube's faces; no behaviour in
// the running game.
class MasterCube : public engine::Component {
  TILTRUN_COMPONENT(MasterCube)
 public:
  enum class FaceSide { Front = 0, Back = 1, Left = 2, Right = 3, Top = 4, Bottom = 5 };
  struct Face {
    FaceSide side = FaceSide::Front;
    engine::Vec2 offset{0.f};
    engine::Vec2 scale{1.f, 1.f};
    float rotation = 0.f;
    std::vector<UV> uvs;
    Face() = default;
    explicit Face(FaceSide s) : side(s) {}
  };

  std::shared_ptr<engine::Mesh> mesh;
  Face front{FaceSide::Front}, back{FaceSide::Back}, right{FaceSide::Right}, left{FaceSide::Left}, top{FaceSide::Top},
      bottom{FaceSide::Bottom};
  engine::Vec2 offset{0.f, 0.f};
  engine::Vec2 scale{1.f, 1.f};
  float rotation = 0.f;
  engine::Vec3 oldScale{0.f};  // hidden from the inspector

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
