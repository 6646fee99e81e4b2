#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: x, y is the minimum corner (bottom-left in UI space, where
// y grows upwards), width and height are never negative for a laid-out element.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  UiRect() = default;
  UiRect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  static UiRect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Point at normalised coordinates (0,0 = min corner, 1,1 = max corner).
  Vec2 PointAt(Vec2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace engine
