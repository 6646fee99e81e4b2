#pragma once

namespace engine {

// How two touching surfaces combine a coefficient. When the two materials ask for
// different rules the one listed later wins (Maximum over Multiply over Minimum over
// Average).
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. The contact solver has one friction coefficient: it uses
// dynamicFriction; staticFriction is kept for data files and tools.
struct PhysicMaterial {
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.f;
  PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

  bool operator==(const PhysicMaterial&) const = default;

  // The coefficient of a contact between `a` and `b`.
  static float CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b);
  static float CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b);
  static float Combine(float a, float b, PhysicMaterialCombine ra, PhysicMaterialCombine rb);
};

}  // namespace engine

#include "engine/data/TypeInfo.h"

namespace engine {

// Files write a material as {"dynamicFriction": 0.6, "bounciness": 0.2, "frictionCombine": "Maximum", ...};
// members left out keep their defaults.
template <>
struct FieldCodec<PhysicMaterial> {
  static std::string Expect() { return "a material object {\"dynamicFriction\": ..., \"bounciness\": ...}"; }
  static void Read(const Value& v, PhysicMaterial& out, FieldContext* ctx);
  static Value Write(const PhysicMaterial& m);
};

}  // namespace engine
