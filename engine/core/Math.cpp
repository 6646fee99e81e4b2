/*
 * Converts between Euler angles, quaternions and directions, and does wrapping arithmetic on
 * degrees. EulerToQuat and QuatToEuler depend on the same rotation order, so a change to one needs
 * the same change in the other. The angle helpers rest on Repeat, which maps a value into one
 * period.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
  // The axis may have any length but zero, which cannot be normalized.
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quat EulerToQuat(const Vec3& e) {
  const Quat qx = AngleAxis(e.x, Vectors::right);
  const Quat qy = AngleAxis(e.y, Vectors::up);
  const Quat qz = AngleAxis(e.z, Vectors::forward);
  return glm::normalize(qy * qx * qz);
}

Vec3 QuatToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Mat4 m = glm::mat4_cast(q);
  // m = Ry * Rx * Rz; m[col][row]
  const float sx = -m[2][1];
  float x, y, z;
  // sx is the sine of the pitch. Near 90 degrees up or down its cosine nears zero, and with it
  // both arguments of each atan2 below, so yaw and roll can't be told apart.
  if (std::fabs(sx) < 0.9999f) {
    x = std::asin(std::clamp(sx, -1.f, 1.f));
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: put everything in yaw
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    // With roll set to 0 the first column is (cos y, 0, -sin y), which gives the yaw directly.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  auto wrap = [](float rad) {
    float d = glm::degrees(rad);
    d = Repeat(d, 360.f);
    // A tiny negative angle wraps to just under 360 or rounds to it; this makes it 0 and keeps 360
    // out of the result.
    if (d >= 359.9999f) d = 0.f;
    return d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  if (glm::length(forwardIn) < 1e-6f) return QuatIdentity();
  Vec3 f = glm::normalize(forwardIn);
  Vec3 r = glm::cross(upIn, f);
  // When up is parallel to forward the cross product vanishes, so another axis stands in: world
  // up, or right if forward is itself steep.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vectors::up : Vectors::right, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

float Repeat(float t, float length) {
  // floor also handles negatives: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches rounding
  // just outside the range; length must be positive.
  return std::clamp(t - std::floor(t / length) * length, 0.f, length);
}

float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.f);
  // From 10 to 350 the wrapped difference is 340, so the short way is -20.
  if (d > 180.f) d -= 360.f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
