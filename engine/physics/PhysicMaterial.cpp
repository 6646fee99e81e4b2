/*
 * Mixes the surface coefficients of two touching materials and converts materials to and from
 * JSON. Friction and bounciness share one Combine function but choose their rules separately.
 * Reading is all or nothing: a bad member throws and leaves the target as it was.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ra, PhysicMaterialCombine rb) {
  // The enum values double as priorities, so renumbering them changes which rule wins. With
  // coefficients 0.2 and 0.8, Average against Maximum gives 0.8, and Average against Multiply
  // gives 0.16. Swapping the two materials does not change the result.
  switch (std::max(ra, rb)) {
    case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum: return std::min(a, b);
    case PhysicMaterialCombine::Multiply: return a * b;
    case PhysicMaterialCombine::Maximum: return std::max(a, b);
  }
  // Reached only when the larger rule value is not one of the four enumerators, for instance after
  // a cast from an integer.
  return (a + b) * 0.5f;
}

float PhysicMaterial::CombineFriction(const PhysicMaterial& a, const PhysicMaterial& b) {
  return Combine(a.dynamicFriction, b.dynamicFriction, a.frictionCombine, b.frictionCombine);
}

float PhysicMaterial::CombineBounciness(const PhysicMaterial& a, const PhysicMaterial& b) {
  return Combine(a.bounciness, b.bounciness, a.bounceCombine, b.bounceCombine);
}

}  // namespace engine

namespace engine {

namespace {
}

void FieldCodec<PhysicMaterial>::Read(const Value& v, PhysicMaterial& out, FieldContext* ctx) {
  if (!v.is_object()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
  // Work on a copy, so a throw halfway leaves out untouched. Starting from out and not from a
  // fresh material means that members missing in the file keep the values out already had.
  PhysicMaterial m = out;
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    try {
      if (key == "dynamicFriction")
        FieldCodec<float>::Read(*it, m.dynamicFriction, ctx);
      else if (key == "staticFriction")
        FieldCodec<float>::Read(*it, m.staticFriction, ctx);
      else if (key == "bounciness")
        FieldCodec<float>::Read(*it, m.bounciness, ctx);
      else if (key == "frictionCombine")
        FieldCodec<PhysicMaterialCombine>::Read(*it, m.frictionCombine, ctx);
      else if (key == "bounceCombine")
        FieldCodec<PhysicMaterialCombine>::Read(*it, m.bounceCombine, ctx);
      else
        throw FieldError("unknown material member '" + key + "'");
    } catch (const FieldError& e) {
      // Puts the member's path in front of the message, as in "material.bounciness: ...", and
      // passes the inner error's position on. Unknown members thrown above get the same prefix.
      throw FieldError(std::string("material.") + key + ": " + e.what(), e.where);
    }
  }
  out = m;
}

Value FieldCodec<PhysicMaterial>::Write(const PhysicMaterial& m) {
  return Value{{"dynamicFriction", FloatToJson(m.dynamicFriction)},
               {"staticFriction", FloatToJson(m.staticFriction)},
               {"bounciness", FloatToJson(m.bounciness)},
               {"frictionCombine", FieldCodec<PhysicMaterialCombine>::Write(m.frictionCombine)},
               {"bounceCombine", FieldCodec<PhysicMaterialCombine>::Write(m.bounceCombine)}};
}

// Reflection of this file's types; the folder's list calls it.
void RegisterPhysicMaterialTypes() {
  // These numbers have to match the enumerators, whose order Combine relies on.
  RegisterEnum<PhysicMaterialCombine>("PhysicMaterialCombine",
                                                        {{"Average", 0}, {"Minimum", 1}, {"Multiply", 2}, {"Maximum", 3}});
}

}  // namespace engine
