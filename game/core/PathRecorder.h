#pragma once
#include <vector>

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {
class Component;
}

namespace game {

// The path an object was pushed along in the current segment, and its glide back along
// it on a retry. The ball and the loose bonus objects rewind the same way, so both keep
// their path through this base (its members are their own serialised names).
class PathRecorder {
 public:
  engine::Vec3 startPos{0.f};  // the rewind's destination and the path's first point
  engine::Vec3 lastPos{0.f};   // the last recorded point
  std::vector<engine::Vec3> travelledPaths;  // oldest first

  // A new path from `start`.
  void RestartPath(const engine::Vec3& start);
  // The path back to its start point only, once a rewind is over.
  void ClearPath() { travelledPaths = {startPos}; }
  // Appends `position` when it is at least `minDistance` (a squared distance) from the
  // last point; returns the squared distance it measured.
  float RecordPosition(const engine::Vec3& position, float minDistance);
  // Moves `t` back along the path, newest point first and the start last, over 0.9 s of
  // fixed steps (a retry takes the same steps at any frame rate, so it plays back); the
  // caller adds its own completion.
  engine::Tween GlideBack(engine::Transform* t) const;
  // The reversed path GlideBack follows (the start point alone when nothing was recorded).
  std::vector<engine::Vec3> RewindPoints() const;
  // One sphere a recorded point, sized from the owner's sphere collider.
  void DrawPathGizmos(const engine::Component& owner, const engine::Color& color) const;
};

}  // namespace game
