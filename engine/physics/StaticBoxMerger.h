#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {

class Collider;
struct MergedBox;

// Joins static boxes that lie in one plane and share a whole edge into single boxes,
// so a ball rolling from one floor piece to the next meets no internal edge (separate
// boxes bump it upwards, even with internal-edge smoothing).
class StaticBoxMerger {
 public:
  struct Box {
    Collider* collider;
    Vec3 center;       // world
    Quat rotation;     // world
    Vec3 halfExtents;  // world units
    int layer;
    PhysicMaterial material;
  };
  // Boxes that merge with nothing come back as boxes of one piece. The Bullet objects
  // are left for the caller to make.
  static std::vector<std::unique_ptr<MergedBox>> Merge(const std::vector<Box>& boxes);
};

}  // namespace engine
