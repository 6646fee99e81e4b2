/*
 * Measures a curve by sampling it, then maps a fraction of its length back to a position, so that
 * equal fractions cover roughly equal distances. The constructor fills a table of cumulative
 * lengths, PointAt searches it to find a segment and a parameter, and Segment evaluates the curve
 * there.
 */
#include "engine/async/TweenPath.h"

#include <algorithm>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> points, int resolution) : m_points(std::move(points)), m_resolution(std::max(1, resolution)) {
  // With fewer than two points the table stays empty and the length 0, so PointAt must return
  // before its lookup.
  if (m_points.size() < 2) return;
  const size_t segments = m_points.size() - 1;
  m_lengths.reserve(segments * static_cast<size_t>(m_resolution) + 1);
  m_lengths.push_back(0);
  Vec3 prev = m_points.front();
  for (size_t s = 0; s < segments; ++s)
    for (int k = 1; k <= m_resolution; ++k) {
      const Vec3 p = Segment(s, static_cast<float>(k) / static_cast<float>(m_resolution));
      m_length += glm::length(p - prev);
      m_lengths.push_back(m_length);
      prev = p;
    }
}

// Uniform Catmull-Rom; the ends use mirrored control points so the curve leaves the first
// point heading for the second and arrives at the last from the one before.
Vec3 TweenPath::Segment(size_t s, float u) const {
  const Vec3& p1 = m_points[s];
  const Vec3& p2 = m_points[s + 1];
  const Vec3 p0 = s == 0 ? p1 + (p1 - p2) : m_points[s - 1];
  const Vec3 p3 = s + 2 < m_points.size() ? m_points[s + 2] : p2 + (p2 - p1);
  if (u <= 0) return p1;
  if (u >= 1) return p2;
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 + (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

Vec3 TweenPath::PointAt(float fraction) const {
  if (m_points.empty()) return Vectors::zero;
  if (m_points.size() == 1 || !(fraction > 0)) return m_points.front();
  if (fraction >= 1) return m_points.back();
  if (m_length <= 0) return m_points.front();
  const float target = fraction * m_length;
  // Finds the first sample beyond the target. Its first entry is 0 and the target is above 0, so
  // hi is at least 1.
  const auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), target);
  const size_t hi = static_cast<size_t>(std::min<std::ptrdiff_t>(it - m_lengths.begin(), static_cast<std::ptrdiff_t>(m_lengths.size()) - 1));
  const size_t lo = hi - 1;
  const float span = m_lengths[hi] - m_lengths[lo];
  const float within = span > 0 ? (target - m_lengths[lo]) / span : 0;
  // At resolution 10, lo = 12 lies in segment 1 with u = (2 + within) / 10.
  const size_t segment = lo / static_cast<size_t>(m_resolution);
  const float u = (static_cast<float>(lo % static_cast<size_t>(m_resolution)) + within) / static_cast<float>(m_resolution);
  return Segment(segment, u);
}

Vec3 TweenPath::DirectionAt(float fraction) const {
  const float step = 0.001f;
  // Takes the difference across both sides of the fraction; at either end the clamp makes it
  // one-sided.
  const float a = std::clamp(fraction - step, 0.f, 1.f), b = std::clamp(fraction + step, 0.f, 1.f);
  const Vec3 d = PointAt(b) - PointAt(a);
  const float len = glm::length(d);
  return len > 1e-6f ? d / len : Vectors::zero;
}

float TweenPath::FractionAtPoint(size_t index) const {
  if (m_length <= 0 || index == 0) return 0;
  if (index + 1 >= m_points.size()) return 1;
  // Point 2 at resolution 10 is sample 20, since each segment adds that many samples.
  return m_lengths[index * static_cast<size_t>(m_resolution)] / m_length;
}

}  // namespace engine
