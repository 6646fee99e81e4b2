#pragma once
// Which surfaces a shadow can reach at all. Each caster's box swept along the sunlight
// is its shadow volume; a receiver's box outside every volume is lit through, and a
// software rasteriser then draws it without the soft-shadow lookups (nine comparisons a
// pixel, a third of a level's frame). The answer is the map's own: a pixel the test
// clears would have read "lit" from every tap.
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh;

class ShadowReach {
 public:
  // Surfaces that only touch a shadow volume (a wall standing on the floor) are not in
  // it: contact within this many metres casts no shadow worth a lookup.
  static constexpr float kTouch = 0.005f;

  // Forgets the casters; `sunTravel` is the way the light goes, `depth` how far it
  // travels through the shadow map's box (no shadow reaches further).
  void Begin(const Vec3& sunTravel, float depth);
  // A caster drawn into the shadow map: its mesh placed by `model`.
  void AddCaster(const void* owner, const Mesh& mesh, const Mat4& model);
  // False when no caster's volume reaches the world box `box`. The owner's own volume
  // counts only when its mesh is not convex (a convex mesh cannot shade the side that
  // faces the sun) or the surface is `bumped` (its normals turn towards the sun on the
  // far side too, into the mesh's own shadow).
  bool MayShadow(const Bounds& box, const void* owner, bool bumped = false) const;
  size_t casterCount() const { return m_casters.size(); }

  // Every plane of every triangle has the whole mesh on its inner side.
  static bool IsConvex(const Mesh& mesh);

 private:
  struct Caster {
    const void* owner;
    bool convex;
    Vec3 center;
    Vec3 axis[3];  // half extents along the box's own axes, in the world
    Vec3 dir[3];   // those axes even where the box is flat (a quad)
    Bounds swept;  // the world box around the whole volume: the quick test
  };
  bool Convex(const Mesh& mesh);
  Vec3 m_sweep{0.f};  // the sunlight over the volume's length
  std::vector<Caster> m_casters;
  struct Known {
    unsigned long long version;
    bool convex;
  };
  std::unordered_map<const Mesh*, Known> m_convex;
};

}  // namespace engine
