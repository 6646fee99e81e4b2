#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace engine {

// Procedural meshes, centred on the origin. Sizes follow the usual editor primitives:
// a unit cube, a sphere of diameter 1, a cylinder and a capsule 2 high and 1 wide, a
// 10 x 10 plane facing up, a unit quad facing -Z and a unit wedge rising towards +Z.
class PrimitiveMesh {
 public:
  static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3(1.f));
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 32, int rings = 16);
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.f, int segments = 32);
  static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.f, int segments = 32, int rings = 16);
  static std::shared_ptr<Mesh> Plane(float size = 10.f, int subdivisions = 10);
  static std::shared_ptr<Mesh> Quad(float size = 1.f);
  // Bottom at y = -size.y/2, vertical back face at z = +size.z/2, slope up from the front.
  static std::shared_ptr<Mesh> Wedge(const Vec3& size = Vec3(1.f));

  // Shared built-in meshes by name: "Cube", "Sphere", "Cylinder", "Capsule", "Plane",
  // "Quad", "Wedge" (also "Ramp"). Empty for an unknown name.
  static std::shared_ptr<Mesh> Builtin(const std::string& name);
  static std::vector<std::string> BuiltinNames();
};

}  // namespace engine
