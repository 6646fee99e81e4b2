#pragma once
#include <memory>
#include <string>

#include "engine/data/TypeInfo.h"
#include "engine/render/Material.h"

namespace engine {

// Materials in scene files, as an object (every key optional):
//   {"shader": "Standard" | "Unlit" | "Transparent" | "Reflective",
//    "name": "...", "color": colour, "glossiness": 0.5, "emission": colour,
//    "texture": "checker" (assets/textures/checker.png), "tiling": [x, y], "offset": [x, y],
//    "renderQueue": 2000, "floats": {"_Name": 1.0}, "colors": {"_Name": colour},
//    "textures": {"_BumpMap": "tiles_normal"}}
// Reading over an existing material starts from a copy of it, so a template placement
// can override one value and keep the rest (the original is never changed).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static std::string Expect() { return "a material object {\"shader\": ..., \"color\": ..., \"glossiness\": ...}"; }
  static void Read(const Value& v, std::shared_ptr<Material>& out, FieldContext* ctx);
  static Value Write(const std::shared_ptr<Material>& m);
};

// Textures named in material files: a file under the assets' textures folder (".png"
// added when the name has no extension) or an absolute path; loaded once per name.
// Null with `error` set when the file cannot be read.
std::shared_ptr<Texture> LoadMaterialTexture(const std::string& name, std::string& error);

// A texture field: the file name as above, or null for none.
template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string Expect() { return "a texture file name (assets/textures) or null"; }
  static void Read(const Value& v, std::shared_ptr<Texture>& out, FieldContext* ctx);
  static Value Write(const std::shared_ptr<Texture>& t);
};

}  // namespace engine
