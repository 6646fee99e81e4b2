#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a path tween that orients itself turns: Full3D faces the direction of travel in
// every axis; TopDown2D only turns about Y (faces it in the XZ plane); Sideways2D only
// about Z (its +X along the travel in the XY plane). The position always follows the curve.
enum class PathMode { Full3D, TopDown2D, Sideways2D };

// A Catmull-Rom curve through its points, walked at constant speed: `resolution` samples
// per segment measure its length, and a fraction of the length maps to a point on it.
class TweenPath {
 public:
  TweenPath() = default;
  TweenPath(std::vector<Vec3> points, int resolution);

  // Point at `fraction` (0..1) of the length; the ends are the first and last points.
  Vec3 PointAt(float fraction) const;
  // Unit direction of travel at `fraction` (zero for a path without length).
  Vec3 DirectionAt(float fraction) const;
  float length() const { return m_length; }
  const std::vector<Vec3>& points() const { return m_points; }
  // Fraction of the length at which the curve passes point `index`.
  float FractionAtPoint(size_t index) const;

 private:
  Vec3 Segment(size_t segment, float u) const;
  std::vector<Vec3> m_points;
  int m_resolution = 10;
  // Cumulative length at every sample: sample k is segment k / resolution, u = k % resolution.
  std::vector<float> m_lengths;
  float m_length = 0;
};

}  // namespace engine
