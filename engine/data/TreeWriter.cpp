/*
 * Walks live objects and builds JSON from them: a scene lists its roots, and each object writes
 * its settings, transform and components, then recurses into its children. Component and asset
 * fields come from the type table, base types included, through each field's own write function.
 * Object settings at their default value are left out.
 */
#include "engine/data/TreeWriter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

namespace engine {

Value TreeWriter::WriteFields(const Object& o) {
  Value fields = Value::object();
  // An object of no registered type gives an empty object, not an error.
  if (const TypeInfo* t = TypeRegistry::OfObject(o))
    for (const FieldInfo* f : t->AllFields()) fields[f->name] = f->write(o);
  return fields;
}

Value TreeWriter::WriteObject(const GameObject& go) {
  Value v;
  v["name"] = go.name;
  if (go.tag != "Untagged") v["tag"] = go.tag;
  if (go.layer() != 0) v["layer"] = go.layer();
  if (!go.activeSelf()) v["active"] = false;
  const Transform* t = go.transform();
  v["transform"] = {{"position", FieldCodec<Vec3>::Write(t->localPosition())},
                    {"rotation", FieldCodec<Quat>::Write(t->localRotation())},
                    {"scale", FieldCodec<Vec3>::Write(t->localScale())}};
  Value comps = Value::array();
  // The transform has its own key above, and an unregistered component has no type record to write
  // from, so both are skipped.
  for (auto& c : go.components()) {
    if (c->destroyedFlag() || c.get() == t || !TypeRegistry::OfObject(*c)) continue;
    Value cv{{"type", c->TypeName()}};
    if (!c->enabled()) cv["enabled"] = false;
    cv["fields"] = WriteFields(*c);
    comps.push_back(cv);
  }
  if (!comps.empty()) v["components"] = comps;
  Value kids = Value::array();
  for (Transform* ch : t->children())
    if (!ch->gameObject()->destroyed()) kids.push_back(WriteObject(*ch->gameObject()));
  if (!kids.empty()) v["children"] = kids;
  return v;
}

Value TreeWriter::WriteScene(Scene scene) {
  Value objects = Value::array();
  for (GameObject* g : scene.GetRootGameObjects())
    if (!g->dontSave) objects.push_back(WriteObject(*g));
  return Value{{"objects", objects}};
}

Value TreeWriter::WriteAsset(const Asset& asset) { return Value{{"type", asset.TypeName()}, {"fields", WriteFields(asset)}}; }

}  // namespace engine
