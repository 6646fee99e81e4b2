#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

std::array<Vec3, 8> ShadowFit::ViewSlice(const Camera& cam, float dist) {
  const Transform* t = cam.transform();
  const Vec3 pos = t->position(), fwd = t->forward(), right = t->right(), up = t->up();
  const float nearD = std::min(std::max(cam.nearClipPlane, 0.f), dist);
  std::array<Vec3, 8> c;
  int i = 0;
  for (float d : {nearD, dist}) {
    float h, w;
    if (cam.orthographic) {
      h = cam.orthographicSize;
    } else {
      h = d * std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    }
    w = h * cam.aspect();
    for (float sy : {-1.f, 1.f})
      for (float sx : {-1.f, 1.f}) c[static_cast<size_t>(i++)] = pos + fwd * d + right * (sx * w) + up * (sy * h);
  }
  return c;
}

float ShadowFit::ReferenceTexel(const Camera& cam, float dist, int referenceSize) {
  float radius;
  if (cam.orthographic) {
    const float h = cam.orthographicSize, w = h * cam.aspect();
    radius = std::sqrt(w * w + h * h + dist * dist * 0.25f);
  } else {
    const float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    const float h = dist * tanHalf, w = h * cam.aspect();
    // Centre placed where near and far corners are equally far.
    const float cz = std::min((dist * dist + w * w + h * h) / (2.f * dist), dist);
    radius = std::sqrt(w * w + h * h + (dist - cz) * (dist - cz));
  }
  return 2.f * std::max(radius, 1.f) / static_cast<float>(std::max(referenceSize, 1));
}

ShadowBox ShadowFit::Fit(const std::array<Vec3, 8>& slice, const std::vector<Bounds>& receivers, const Vec3& lightDir, float texel,
                         int maxResolution, const Vec3& viewDir) {
  ShadowBox box;
  const Vec3 dir = glm::normalize(lightDir);
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
  // The map's long side runs the way the camera looks (a corridor seen along its length
  // stays narrow across), turned in steps of kTurnStep degrees so the grid stays fixed in
  // the world while the camera turns a little; rotation only, so it is fixed as it moves.
  const Mat4 base = glm::lookAt(Vec3(0.f), dir, up);
  const Vec3 seen(base * Vec4(viewDir, 0.f));
  float angle = std::abs(seen.x) + std::abs(seen.y) > 1e-4f ? std::atan2(seen.x, seen.y) : 0.f;
  const float step = glm::radians(kTurnStep);
  angle = std::round(angle / step) * step;
  const Mat4 rot = glm::rotate(Mat4(1.f), angle, Vec3(0.f, 0.f, 1.f)) * base;
  Vec3 sliceLo(1e30f), sliceHi(-1e30f), recvLo(1e30f), recvHi(-1e30f);
  for (const Vec3& p : slice) {
    const Vec3 q(rot * Vec4(p, 1.f));
    sliceLo = glm::min(sliceLo, q);
    sliceHi = glm::max(sliceHi, q);
  }
  for (const Bounds& b : receivers) {
    const Vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i) {
      const Vec3 p((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
      const Vec3 q(rot * Vec4(p, 1.f));
      recvLo = glm::min(recvLo, q);
      recvHi = glm::max(recvHi, q);
    }
  }
  const Vec3 lo = glm::max(sliceLo, recvLo), hi = glm::min(sliceHi, recvHi);
  if (receivers.empty() || lo.x >= hi.x || lo.y >= hi.y || lo.z > hi.z) return box;
  // Whole texels from a grid corner; coarser texels when it would not fit.
  texel = std::max(texel, 1e-4f);
  const Vec2 size = Vec2(hi) - Vec2(lo);
  maxResolution = std::max(kResolutionStep, maxResolution / kResolutionStep * kResolutionStep);
  const float longest = std::max(size.x, size.y);
  if (longest / texel + 2.f > static_cast<float>(maxResolution)) texel = longest / static_cast<float>(maxResolution - 2);
  auto texels = [&](float side) {
    const int n = static_cast<int>(std::ceil(side / texel)) + 2;
    return std::min(maxResolution, (n + kResolutionStep - 1) / kResolutionStep * kResolutionStep);
  };
  const int w = texels(size.x), h = texels(size.y);
  const Vec2 extent(static_cast<float>(w) * texel, static_cast<float>(h) * texel);
  // Centre the rectangle on the area, its corner on the grid.
  const Vec2 mid = (Vec2(lo) + Vec2(hi)) * 0.5f;
  const Vec2 corner = glm::floor((mid - extent * 0.5f) / texel) * texel;
  // Camera space looks down -Z: depth is -z. Casters may stand towards the sun.
  const float nearD = -hi.z - kCasterReach, farD = -lo.z + 1.f;
  box.view = rot;
  box.proj = glm::ortho(corner.x, corner.x + extent.x, corner.y, corner.y + extent.y, nearD, farD);
  box.texelWorld = texel;
  box.width = w;
  box.height = h;
  return box;
}

}  // namespace engine
