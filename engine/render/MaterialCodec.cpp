/*
 * Converts materials and textures between scene JSON and live objects. Reading a material builds a
 * separate copy, applies the shader and then the remaining keys, and hands the result over only at
 * the end, so an error leaves the caller's material as it was. Writing goes the other way, giving
 * well-known properties their short keys and the rest a place in the maps. Textures go through one
 * loader with a shared cache, and their names are what gets written back.
 */
#include "engine/render/MaterialCodec.h"

#include <map>

#include "engine/data/Resources.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

const char* const kKeys = "shader, name, color, glossiness, emission, texture, tiling, offset, renderQueue, floats, colors, textures";

template <class M>
M ReadAs(const Value& v, FieldContext* ctx) {
  M m{};
  FieldCodec<M>::Read(v, m, ctx);
  return m;
}

// Must agree with the queues Material itself assigns, because Write leaves out a queue equal to
// this value.
int DefaultQueue(const std::string& shader) { return shader == "Transparent" ? 3000 : 2000; }

// A map of property names to values ("floats", "colors").
template <class M, class Set>
void ReadPropertyMap(const Value& v, FieldContext* ctx, Set set) {
  if (!v.is_object()) throw FieldError("expected an object of property names, got " + DescribeJson(v));
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key().empty()) throw FieldError("empty property name");
    try {
      set(it.key(), ReadAs<M>(*it, ctx));
    } catch (const FieldError& e) {
      // Puts the property name in front, so a bad entry inside "floats" reads as "material.floats:
      // _Name: ..." once the outer handler has added its part. The location in e.where passes
      // through unchanged.
      throw FieldError(it.key() + ": " + e.what(), e.where);
    }
  }
}

}  // namespace

// The cache is keyed by the resolved path, so "checker" and "checker.png" share one texture, which
// keeps the name it was first loaded under. The cache also holds a reference, so a loaded texture
// stays alive after its materials are gone. Absolute paths are used as given, with no extension
// added.
std::shared_ptr<Texture> LoadMaterialTexture(const std::string& name, std::string& error) {
  static std::map<std::string, std::shared_ptr<Texture>> cache;
  std::string path = name;
  if (path.empty() || path[0] != '/') {
    path = Resources::root() + "/textures/" + name;
    if (name.find('.') == std::string::npos) path += ".png";
  }
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  auto tex = std::make_shared<Texture2D>();
  if (!tex->LoadImage(path, error)) return nullptr;  // not cached: the file may appear later
  tex->name = name;
  cache[path] = tex;
  return tex;
}

void FieldCodec<std::shared_ptr<Material>>::Read(const Value& v, std::shared_ptr<Material>& out, FieldContext* ctx) {
  if (v.is_null()) {
    out = nullptr;
    return;
  }
  if (!v.is_object()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
  // Copying keeps other users of the same material unaffected; with nothing to start from, the
  // base is a fresh "Standard" material.
  auto m = out ? std::make_shared<Material>(*out) : std::make_shared<Material>("Standard");
  // The shader first: it decides the default render queue the other keys may override.
  if (auto s = v.find("shader"); s != v.end()) {
    const std::string name = s->is_string() ? s->get<std::string>() : "";
    if (!s->is_string() || !Shader::Exists(name))
      throw FieldError("material.shader: unknown shader " + DescribeJson(*s) + " (shaders: Standard, Unlit, Transparent, Reflective)");
    // Naming the shader already in use changes nothing, so an inherited custom queue survives. For
    // a different shader the queue is set outright, since setShader alone would leave 3000 when
    // going from Transparent to Standard instead of returning to 2000.
    if (!m->shader() || m->shader()->name != name) {
      m->setShader(Shader::Find(name));
      m->renderQueue = DefaultQueue(name);
    }
  }
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    // Keys starting with "//" are skipped, which lets scene files carry notes; other unknown keys
    // are errors.
    if (key == "shader" || key.rfind("//", 0) == 0) continue;
    try {
      if (key == "name") m->name = ReadAs<std::string>(*it, ctx);
      else if (key == "color") m->setColor(ReadAs<Color>(*it, ctx));
      else if (key == "glossiness") m->SetFloat("_Glossiness", ReadAs<float>(*it, ctx));
      else if (key == "emission") m->SetColor("_EmissionColor", ReadAs<Color>(*it, ctx));
      else if (key == "tiling") m->setMainTextureScale(ReadAs<Vec2>(*it, ctx));
      else if (key == "offset") m->setMainTextureOffset(ReadAs<Vec2>(*it, ctx));
      else if (key == "renderQueue") m->renderQueue = ReadAs<int>(*it, ctx);
      else if (key == "texture") {
        // An explicit null removes an inherited texture, while leaving the key out keeps it.
        if (it->is_null()) {
          m->setMainTexture(nullptr);
          continue;
        }
        const auto name = ReadAs<std::string>(*it, ctx);
        std::string error;
        auto tex = LoadMaterialTexture(name, error);
        if (!tex) throw FieldError("texture '" + name + "': " + error);
        m->setMainTexture(tex);
      } else if (key == "floats")
        ReadPropertyMap<float>(*it, ctx, [&](const std::string& n, float f) { m->SetFloat(n, f); });
      else if (key == "colors")
        ReadPropertyMap<Color>(*it, ctx, [&](const std::string& n, const Color& c) { m->SetColor(n, c); });
      else if (key == "textures")
        ReadPropertyMap<std::string>(*it, ctx, [&](const std::string& n, const std::string& file) {
          std::string error;
          auto tex = LoadMaterialTexture(file, error);
          if (!tex) throw FieldError("texture '" + file + "': " + error);
          m->SetTexture(n, tex);
        });
      else
        throw FieldError("unknown key (material keys: " + std::string(kKeys) + ")");
    } catch (const FieldError& e) {
      throw FieldError("material." + key + ": " + e.what(), e.where);
    }
  }
  out = m;
}

Value FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
  if (!m) return Value();
  Value v = Value::object();
  v["shader"] = m->shader() ? m->shader()->name : "Standard";
  if (!m->name.empty()) v["name"] = m->name;
  // A Transparent material at 3000 writes no queue, while a Standard one at 2450 does. Reading a
  // new shader restores the default, so nothing is lost.
  if (m->renderQueue != DefaultQueue(v["shader"].get<std::string>())) v["renderQueue"] = m->renderQueue;
  const ShaderProperties& p = m->properties();
  Value floats = Value::object(), colors = Value::object();
  for (const auto& [name, f] : p.floats()) {
    if (name == "_Glossiness") v["glossiness"] = FloatToJson(f);
    else floats[name] = FloatToJson(f);
  }
  for (const auto& [name, c] : p.vectors()) {
    if (name == "_Color") v["color"] = FieldCodec<Color>::Write(c);
    else if (name == "_EmissionColor") v["emission"] = FieldCodec<Color>::Write(c);
    else colors[name] = FieldCodec<Color>::Write(c);
  }
  // The main texture's scale and offset are written even when it has no texture, and only when
  // they differ from 1 and 0.
  if (const auto* t = p.FindTexture("_MainTex")) {
    if (t->texture && !t->texture->name.empty()) v["texture"] = t->texture->name;
    if (t->scale != Vec2(1.f)) v["tiling"] = FieldCodec<Vec2>::Write(t->scale);
    if (t->offset != Vec2(0.f)) v["offset"] = FieldCodec<Vec2>::Write(t->offset);
  }
  Value textures = Value::object();
  // Only textures with a name can be found again by the loader, and a render texture has no file
  // behind it, so these are left out.
  for (const auto& [name, t] : p.textures())
    if (name != "_MainTex" && t.texture && !t.texture->isRenderTexture() && !t.texture->name.empty()) textures[name] = t.texture->name;
  if (!floats.empty()) v["floats"] = floats;
  if (!colors.empty()) v["colors"] = colors;
  if (!textures.empty()) v["textures"] = textures;
  return v;
}

// The output is replaced only after a successful load; a failed one throws and keeps the previous
// texture.
void FieldCodec<std::shared_ptr<Texture>>::Read(const Value& v, std::shared_ptr<Texture>& out, FieldContext*) {
  if (v.is_null()) {
    out.reset();
    return;
  }
  if (!v.is_string()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
  std::string error;
  auto t = LoadMaterialTexture(v.get<std::string>(), error);
  if (!t) throw FieldError(error);
  out = std::move(t);
}

Value FieldCodec<std::shared_ptr<Texture>>::Write(const std::shared_ptr<Texture>& t) { return t ? Value(t->name) : Value(); }

}  // namespace engine
