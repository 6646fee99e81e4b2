#pragma once
// Texture lists in the runner's scene files: each entry names a file under the assets'
// textures folder ("runner/coin" reads textures/runner/coin.png), loaded once per name.
// Include this before registering a field of textures.
#include <memory>
#include <string>

#include "engine/data/TypeInfo.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/Texture.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<Texture>> {
  static std::string Expect() { return "a texture name (a file under assets/textures)"; }
  static void Read(const Value& v, std::shared_ptr<Texture>& out, FieldContext*) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    std::string error;
    auto tex = LoadMaterialTexture(v.get<std::string>(), error);
    if (!tex) throw FieldError("texture '" + v.get<std::string>() + "': " + error);
    out = std::move(tex);
  }
  static Value Write(const std::shared_ptr<Texture>& t) { return t ? Value(t->name) : Value(); }
};

}  // namespace engine
