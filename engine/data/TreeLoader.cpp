/*
 * Builds object trees in the runtime's dormant scene from JSON documents and fills their fields
 * through reflection. BuildScene and BuildTemplate send each object to BuildNode, which creates it
 * or copies a template; ReadFields then passes each value to its field reader with this loader as
 * the context. References by path to objects of the same file are queued by Resolve and bound by
 * Finish, which must run once the whole tree stands. A fault throws, and the destructor destroys
 * the roots built so far unless Release was called.
 */
#include "engine/data/TreeLoader.h"

#include <cmath>
#include <cstdio>

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/core/Log.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

// Beyond these a float transform loses its precision or its meaning (a zero scale
// flattens the object and its colliders; 1e30 overflows the physics).
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMinScale = 1e-4f;
constexpr float kMaxScale = 1e4f;

// Gives at most six significant digits, so 2000000 prints as 2e+06, in the style of the limits
// quoted in the messages.
std::string ShortNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

// Searching backwards from position 0 can match only at the start: "//note" is a comment, "a//b"
// is not.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// Calls `fail` for a key that is neither allowed nor a comment. The callbacks passed in this code
// throw, so the first such key ends the load.
void CheckKeys(const Value& node, const std::set<std::string>& allowed, const std::function<void(const std::string&)>& fail) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (!allowed.count(it.key()) && !IsComment(it.key())) fail(it.key());
}

// An empty parent adds no slash: "" and "Door" give "Door", "House" and "Door" give "House/Door".
std::string Join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

// Moves a root object (and its tree) from one scene's roots to another's.
void MoveRoot(GameObject* go, Scene from, Scene to) {
  // `go` must be a root. Its transform leaves the old scene's list before the move and joins the
  // new one after it; a child put through here would be listed as a root while still having a
  // parent.
  auto& rt = Runtime::Get();
  auto& src = rt.RootTransforms(from);
  src.erase(std::remove(src.begin(), src.end(), go->transform()), src.end());
  go->MoveToScene(to);
  rt.RootTransforms(to).push_back(go->transform());
}


// Lists the valid names for the unknown-field message, or "none" for a type without fields.
std::string FieldNames(const TypeInfo& type) {
  std::string s;
  for (const FieldInfo* f : type.AllFields()) s += (s.empty() ? "" : ", ") + f->name;
  return s.empty() ? "none" : s;
}

const std::set<std::string> kNodeKeys{"name", "tag", "layer", "active", "transform", "children", "components", "template", "overrides"};
// No "template" or "overrides" here: an override changes what the copy already has. Its
// "components" and "children" are maps keyed by type and by path, not the lists a node takes.
const std::set<std::string> kOverrideKeys{"name", "tag", "layer", "active", "transform", "components", "children"};

}  // namespace

TreeLoader::TreeLoader(std::string file) : m_file(std::move(file)) {}

// Undoes a load that failed halfway, since a throw from any build step ends up here. The roots are
// handles, so one already destroyed reads as null and is passed over.
TreeLoader::~TreeLoader() {
  if (m_released) return;
  for (auto& h : m_roots)
    if (GameObject* g = h.get()) Runtime::Get().DestroyImmediate(g);
}

// Turns off the destructor's cleanup; from here on the caller answers for the roots. Call it after
// Finish, or a failing reference would leave the tree behind.
std::vector<Handle<GameObject>> TreeLoader::Release() {
  m_released = true;
  return m_roots;
}

// Does not return. The callers rely on that: they use the value they have just tested without
// another branch.
void TreeLoader::Fail(const std::string& objectPath, const std::string& field, const std::string& message) const {
  throw LoadError(m_file, objectPath, field, message);
}

// A document without "objects" is a valid empty scene. Objects are built in list order, each as a
// root of its own.
void TreeLoader::BuildScene(const Value& doc) {
  if (!doc.is_object()) Fail("", "", "a scene file holds {\"objects\": [...]}, not " + DescribeJson(doc));
  CheckKeys(doc, {"objects"}, [&](const std::string& k) { Fail("", k, "unknown key (a scene file holds \"objects\")"); });
  if (!doc.contains("objects")) return;
  const Value& list = doc["objects"];
  if (!list.is_array()) Fail("", "objects", "expected a list of objects, got " + DescribeJson(list));
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) Fail("", "objects[" + std::to_string(i) + "]", "expected an object {...}, got " + DescribeJson(list[i]));
    BuildNode(list[i], nullptr, "");
  }
}

GameObject* TreeLoader::BuildTemplate(const Value& doc, const std::string& name) {
  if (!doc.is_object()) Fail("", "", "a template file holds one object {...}, not " + DescribeJson(doc));
  // Comparing against a JSON string also refuses a name that is not text, such as 5.
  if (doc.contains("name") && doc["name"] != Value(name))
    Fail(name, "name", "the root of a template is named after its file (\"" + name + "\"), got " + DescribeJson(doc["name"]));
  // Works on a copy so the name can be filled in when the file omits it; BuildNode would otherwise
  // call the root "GameObject".
  Value node = doc;
  node["name"] = name;
  return BuildNode(node, nullptr, "");
}

// The asset already exists, so "type" is accepted as a key but not read here. The object path
// stays empty because an asset has no place in a tree.
void TreeLoader::ReadAsset(const Value& doc, Asset& asset) {
  const TypeInfo* type = TypeRegistry::OfObject(asset);
  if (!doc.is_object()) Fail("", "", "a resource file holds {\"type\", \"fields\"}, not " + DescribeJson(doc));
  CheckKeys(doc, {"type", "fields"}, [&](const std::string& k) { Fail("", k, "unknown key (a resource holds \"type\" and \"fields\")"); });
  if (doc.contains("fields") && type) ReadFields(asset, *type, doc["fields"], "");
}

// Builds one object and, through AddChildren, everything under it. `parentPath` serves the error
// messages only; the real link is `parent`, null for a root.
GameObject* TreeLoader::BuildNode(const Value& node, Transform* parent, const std::string& parentPath) {
  if (node.contains("template")) return PlaceTemplate(node, parent, parentPath);
  std::string name = "GameObject";
  if (node.contains("name")) {
    // The "?" stands in for a name that cannot be shown.
    if (!node["name"].is_string()) Fail(Join(parentPath, "?"), "name", "expected text, got " + DescribeJson(node["name"]));
    name = node["name"].get<std::string>();
  }
  const std::string path = Join(parentPath, name);
  CheckKeys(node, kNodeKeys, [&](const std::string& k) { Fail(path, k, "unknown key"); });
  if (node.contains("overrides")) Fail(path, "overrides", "overrides need a \"template\" to apply to");
  auto& rt = Runtime::Get();
  GameObject* go = rt.CreateObject(name, rt.dormantScene());
  // Attached or recorded before anything that can fail, so the destructor reaches the object
  // through m_roots, directly or by way of its parent.
  if (parent)
    go->transform()->SetParent(parent, false);
  else
    m_roots.emplace_back(go);
  ApplySettings(go, node, path, false);
  // Children before components: nothing is told about a tree still being assembled.
  if (node.contains("children")) AddChildren(go, node["children"], path);
  if (node.contains("components")) AddComponents(go, node["components"], path);
  return go;
}

// Places a copy of a template and changes it in a fixed order: the node's own settings, added
// children, added components, then overrides. The later step wins: a node with tag "A" and an
// override tag "B" ends up with "B". Overrides can also reach children that this node has just
// added.
GameObject* TreeLoader::PlaceTemplate(const Value& node, Transform* parent, const std::string& parentPath) {
  const Value& t = node["template"];
  // Chosen before the types are checked, so that even a malformed node has some name in its error
  // path: its own, else the template's, else "?".
  std::string shown = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>()
                      : t.is_string()                                  ? t.get<std::string>()
                                                                       : std::string("?");
  std::string path = Join(parentPath, shown);
  if (!t.is_string()) Fail(path, "template", "expected a template name, got " + DescribeJson(t));
  if (node.contains("name") && !node["name"].is_string()) Fail(path, "name", "expected text, got " + DescribeJson(node["name"]));
  CheckKeys(node, kNodeKeys, [&](const std::string& k) { Fail(path, k, "unknown key"); });
  std::string error;
  GameObject* original = Resources::LoadTemplate(t.get<std::string>(), &error);
  // A fault inside the template's own file is reported at the object that places it, with the
  // inner message kept as the text.
  if (!original) Fail(path, "template", error);
  auto& rt = Runtime::Get();
  GameObject* go = rt.Instantiate(original, parent, false);
  if (!go) Fail(path, "template", "the template could not be copied");
  if (!parent) {
    // A copy without a parent is moved to the dormant scene, where the rest of this load is built
    // and where it waits for the caller to take it.
    MoveRoot(go, go->scene(), rt.dormantScene());
    m_roots.emplace_back(go);
  }
  // Set outright, whatever name Instantiate gave the copy, because Finish finds objects by name.
  go->name = node.contains("name") ? node["name"].get<std::string>() : original->name;
  ApplySettings(go, node, path, true);
  if (node.contains("children")) AddChildren(go, node["children"], path);
  if (node.contains("components")) AddComponents(go, node["components"], path);
  if (node.contains("overrides")) ApplyOverrides(go, node["overrides"], path);
  return go;
}

// Shared by plain objects and template copies; for a copy, these children are added to those that
// came from the template.
void TreeLoader::AddChildren(GameObject* go, const Value& list, const std::string& path) {
  if (!list.is_array()) Fail(path, "children", "expected a list of objects, got " + DescribeJson(list));
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_object()) Fail(path, "children[" + std::to_string(i) + "]", "expected an object {...}, got " + DescribeJson(list[i]));
    BuildNode(list[i], go->transform(), path);
  }
}

// Applies only the keys present, so a template copy keeps its own values for the rest.
// `isOverride` governs the name alone: BuildNode passes false because the object was created with
// it.
void TreeLoader::ApplySettings(GameObject* go, const Value& node, const std::string& path, bool isOverride) {
  if (isOverride && node.contains("name")) {
    if (!node["name"].is_string()) Fail(path, "name", "expected text, got " + DescribeJson(node["name"]));
    // References are matched after building, so a path in this file must use the new name.
    go->name = node["name"].get<std::string>();
  }
  if (node.contains("tag")) {
    if (!node["tag"].is_string()) Fail(path, "tag", "expected text, got " + DescribeJson(node["tag"]));
    go->tag = node["tag"].get<std::string>();
  }
  if (node.contains("layer")) {
    const Value& l = node["layer"];
    // Compared as a 64-bit number before narrowing: 4294967296 is refused here, whereas cut to 32
    // bits it could pass as layer 0.
    if (!l.is_number_integer() || l.get<long long>() < 0 || l.get<long long>() > 31)
      Fail(path, "layer", "expected a layer number 0 to 31, got " + DescribeJson(l));
    go->setLayer(l.get<int>());
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) Fail(path, "active", "expected true or false, got " + DescribeJson(node["active"]));
    go->SetActive(node["active"].get<bool>());
  }
  if (node.contains("transform")) {
    const Value& tr = node["transform"];
    if (!tr.is_object()) Fail(path, "transform", "expected {\"position\", \"rotation\", \"scale\"}, got " + DescribeJson(tr));
    CheckKeys(tr, {"position", "rotation", "scale"}, [&](const std::string& k) { Fail(path, "transform." + k, "unknown key"); });
    Transform* t = go->transform();
    try {
      Vec3 v;
      if (tr.contains("position")) {
        // Set before each read, so that the catch below names the part that failed.
        m_field = "transform.position";
        FieldCodec<Vec3>::Read(tr["position"], v, this);
        // The test is written as "not within the limit" so that NaN, for which every such
        // comparison is false, is refused too. Exactly 1000000 passes.
        for (int i = 0; i < 3; ++i)
          if (!(std::fabs(v[i]) <= kMaxCoordinate))
            Fail(path, m_field, "coordinate " + ShortNumber(v[i]) + " is outside the world (-1e+06 to 1e+06)");
        t->setLocalPosition(v);
      }
      if (tr.contains("rotation")) {
        m_field = "transform.rotation";
        Quat q;
        FieldCodec<Quat>::Read(tr["rotation"], q, this);
        t->setLocalRotation(q);
      }
      if (tr.contains("scale")) {
        m_field = "transform.scale";
        FieldCodec<Vec3>::Read(tr["scale"], v, this);
        // The size is tested without its sign: -2 passes, while 0, 0.00001 and NaN are refused.
        for (int i = 0; i < 3; ++i)
          if (!(std::fabs(v[i]) >= kMinScale && std::fabs(v[i]) <= kMaxScale))
            Fail(path, m_field, "scale " + ShortNumber(v[i]) + " cannot be drawn or collide: use 0.0001 to 10000 (negative mirrors)");
        // Mirroring is allowed, so this only warns, once per object however many axes are
        // negative.
        if (v.x < 0 || v.y < 0 || v.z < 0) Log::Warning(LoadError::Format(m_file, path, m_field, "a negative scale mirrors the object"));
        t->setLocalScale(v);
      }
    } catch (const FieldError& e) {
      Fail(path, m_field, e.what());
    }
  }
}

// Adds new components in list order; changing ones that exist is the work of ApplyOverrides. The
// checks run from the entry's shape to its type, so the message names the first thing that is
// wrong.
void TreeLoader::AddComponents(GameObject* go, const Value& list, const std::string& path) {
  if (!list.is_array()) Fail(path, "components", "expected a list of components, got " + DescribeJson(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = "components[" + std::to_string(i) + "]";
    const Value& entry = list[i];
    if (!entry.is_object()) Fail(path, at, "expected {\"type\": ..., \"fields\": {...}}, got " + DescribeJson(entry));
    if (!entry.contains("type") || !entry["type"].is_string()) Fail(path, at + ".type", "a component needs its \"type\" name");
    const std::string typeName = entry["type"].get<std::string>();
    CheckKeys(entry, {"type", "enabled", "fields"}, [&](const std::string& k) { Fail(path, at + "." + k, "unknown key"); });
    if (typeName == "Transform") Fail(path, at + ".type", "every object has a Transform: set \"transform\" on the object instead");
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) Fail(path, at + ".type", "unknown component type \"" + typeName + "\"");
    if (!type->isComponent) Fail(path, at + ".type", "\"" + typeName + "\" is not a component");
    // A registered component type without a factory cannot be built from a file.
    if (!type->create) Fail(path, at + ".type", "\"" + typeName + "\" is abstract: name a concrete type");
    std::unique_ptr<Object> made = type->create();
    // `made` keeps ownership until the cast has succeeded, so a throw in between still frees the
    // object. Only then does it pass to a Component pointer, which AddComponent takes over; `comp`
    // stays usable as a plain pointer.
    auto* comp = dynamic_cast<Component*>(made.get());
    if (!comp) Fail(path, at + ".type", "\"" + typeName + "\" is not a component");
    made.release();
    go->AddComponent(std::unique_ptr<Component>(comp));
    if (entry.contains("enabled")) {
      if (!entry["enabled"].is_boolean()) Fail(path, typeName + ".enabled", "expected true or false, got " + DescribeJson(entry["enabled"]));
      comp->setEnabled(entry["enabled"].get<bool>());
    }
    // Read once the component is attached, so a bad field leaves it with an object that the
    // destructor cleans up.
    if (entry.contains("fields")) ReadFields(*comp, *type, entry["fields"], path);
  }
}

// Changes a template copy in place and calls itself for children. Components are picked by type
// name and must already be there; nothing is added here.
void TreeLoader::ApplyOverrides(GameObject* go, const Value& ov, const std::string& path) {
  if (!ov.is_object()) Fail(path, "overrides", "expected an object {...}, got " + DescribeJson(ov));
  CheckKeys(ov, kOverrideKeys, [&](const std::string& k) { Fail(path, "overrides." + k, "unknown key"); });
  ApplySettings(go, ov, path, true);
  if (ov.contains("components")) {
    const Value& comps = ov["components"];
    if (!comps.is_object()) Fail(path, "overrides.components", "expected {\"Type\": {\"fields\": {...}}}, got " + DescribeJson(comps));
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      if (IsComment(it.key())) continue;
      const std::string at = "overrides.components." + it.key();
      Component* c = TypeRegistry::FindComponent(*go, it.key());
      if (!c) Fail(path, at, "the object has no component \"" + it.key() + "\"");
      const Value& o = it.value();
      if (!o.is_object()) Fail(path, at, "expected {\"enabled\", \"fields\"}, got " + DescribeJson(o));
      CheckKeys(o, {"enabled", "fields"}, [&](const std::string& k) { Fail(path, at + "." + k, "unknown key"); });
      if (o.contains("enabled")) {
        if (!o["enabled"].is_boolean()) Fail(path, it.key() + ".enabled", "expected true or false, got " + DescribeJson(o["enabled"]));
        c->setEnabled(o["enabled"].get<bool>());
      }
      // Taken from the component itself rather than from the key, so the fields are checked
      // against its registered type.
      const TypeInfo* type = TypeRegistry::OfObject(*c);
      if (o.contains("fields")) {
        if (!type) Fail(path, at, "the component type is not registered");
        ReadFields(*c, *type, o["fields"], path);
      }
    }
  }
  if (ov.contains("children")) {
    const Value& kids = ov["children"];
    if (!kids.is_object()) Fail(path, "overrides.children", "expected {\"Child/Path\": {...}}, got " + DescribeJson(kids));
    for (auto it = kids.begin(); it != kids.end(); ++it) {
      if (IsComment(it.key())) continue;
      // The path is relative to `go`, and an empty key is refused without a search.
      Transform* child = it.key().empty() ? nullptr : go->transform()->Find(it.key());
      if (!child) Fail(path, "overrides.children." + it.key(), "the template has no child \"" + it.key() + "\"");
      // Nested paths start from the child: under "Door", the key "Handle" means "Door/Handle". The
      // joined path keeps the messages complete.
      ApplyOverrides(child->gameObject(), it.value(), Join(path, it.key()));
    }
  }
}

// Reads each listed field through its registered reader; fields not listed keep the value they
// had, be it the type's default or the template's.
void TreeLoader::ReadFields(Object& target, const TypeInfo& type, const Value& fields, const std::string& objectPath) {
  if (!fields.is_object()) Fail(objectPath, type.name + ".fields", "expected {\"field\": value}, got " + DescribeJson(fields));
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (IsComment(it.key())) continue;
    const FieldInfo* f = type.FindField(it.key());
    // Resolve copies these two into its queue, so they must be set before the read. That is how
    // Finish can still name the field that held a bad reference.
    m_objectPath = objectPath;
    m_field = type.name + "." + it.key();
    if (!f) Fail(objectPath, m_field, "unknown field (fields of " + type.name + ": " + FieldNames(type) + ")");
    try {
      f->read(target, it.value(), this);
    } catch (const FieldError& e) {
      // `e.where` adds the place inside the value, for a fault deeper than the field itself.
      Fail(objectPath, m_field + e.where, e.what());
    }
  }
}

// Binds what can be bound at once: templates and assets come from their own files and do not
// depend on this tree. Returns false only for a "$ref" object, which is left to the caller; any
// other shape throws.
bool TreeLoader::ResolveNamed(const Value& v, const RefRequest& request) {
  if (v.is_object() && v.contains("$template")) {
    const Value& n = v["$template"];
    if (!n.is_string()) throw FieldError("expected {\"$template\": \"Name\"}, got " + DescribeJson(v));
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "$template" && it.key() != "type") throw FieldError("unknown key \"" + it.key() + "\" in a reference");
    std::string error;
    GameObject* t = Resources::LoadTemplate(n.get<std::string>(), &error);
    if (!t) throw FieldError(error);
    // Pick honours an optional "type" here just as it does for objects of the file.
    request.assign(Pick(t, v, request));
    return true;
  }
  if (v.is_string()) {
    const std::string name = v.get<std::string>();
    // A bare string names an asset, which can never be a GameObject, so the message shows the two
    // forms that can.
    if (request.wantsGameObject) throw FieldError("expected {\"$ref\": \"Path\"} or {\"$template\": \"Name\"}, got " + DescribeJson(v));
    std::string error;
    Asset* a = Resources::LoadAsset(name, &error);
    if (!a) throw FieldError(error + " (an object of the scene is written {\"$ref\": \"" + name + "\"})");
    Object* o = request.cast(a);
    if (!o) throw FieldError("resource \"" + name + "\" is a " + a->TypeName() + ", not a " + request.typeName);
    request.assign(o);
    return true;
  }
  if (v.is_object() && v.contains("$ref")) return false;
  throw FieldError("expected a reference {\"$ref\": \"Path\"}, {\"$template\": \"Name\"} or a resource name, got " + DescribeJson(v));
}

// Called by the field readers while the tree is still being built. A "$ref" may name an object
// further down the file, so it is only checked for shape and queued.
void TreeLoader::Resolve(const Value& v, const RefRequest& request) {
  if (ResolveNamed(v, request)) return;
  // ResolveNamed has thrown for any value without "$ref", so the key exists here.
  if (!v["$ref"].is_string()) throw FieldError("expected {\"$ref\": \"Path\"}, got " + DescribeJson(v));
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "$ref" && it.key() != "type") throw FieldError("unknown key \"" + it.key() + "\" in a reference");
  if (v.contains("type") && !v["type"].is_string()) throw FieldError("expected a type name, got " + DescribeJson(v["type"]));
  // Stores copies of the reference and the current position, as both members will have moved on by
  // the time Finish runs.
  m_deferred.push_back(Deferred{v, request, m_objectPath, m_field});
}

// Chooses what a reference to `go` stands for. Without a type it is the object itself if that fits
// the request, else its first live component that fits. With a component type, that component must
// exist; a request for a GameObject then still gets the object, which is how SceneEvent has a
// listener's type checked.
Object* TreeLoader::Pick(GameObject* go, const Value& ref, const RefRequest& request) {
  const std::string type = ref.contains("type") && ref["type"].is_string() ? ref["type"].get<std::string>() : "";
  if (type.empty() || type == "GameObject") {
    if (Object* o = request.cast(go)) return o;
    // An explicit "GameObject" rules out falling back to a component.
    if (type == "GameObject") throw FieldError("an object is not a " + request.typeName);
    for (auto& c : go->components())
      if (!c->destroyedFlag())
        if (Object* o = request.cast(c.get())) return o;
    throw FieldError("object \"" + go->Path() + "\" has no " + request.typeName);
  }
  if (!TypeRegistry::Find(type)) throw FieldError("unknown type \"" + type + "\"");
  Component* c = TypeRegistry::FindComponent(*go, type);
  if (!c) throw FieldError("object \"" + go->Path() + "\" has no component " + type);
  if (request.wantsGameObject) return go;
  Object* o = request.cast(c);
  if (!o) throw FieldError("component " + type + " is not a " + request.typeName);
  return o;
}

// Walks the path one name at a time from this load's roots. For "House/Door" it gathers the roots
// named House, then the children named Door of all of them. Only the final count matters: with two
// Houses of which one has a Door, the path still names one object. Returns null when nothing
// matches.
GameObject* TreeLoader::FindInFile(const std::string& path) const {
  // Every object the path names: a reference must name exactly one, so two objects of
  // one name along the path are refused rather than one picked silently.
  std::vector<Transform*> at;
  size_t start = 0;
  for (bool root = true;; root = false) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::vector<Transform*> next;
    if (root) {
      for (auto& h : m_roots)
        if (GameObject* g = h.get(); g && g->name == part) next.push_back(g->transform());
    } else {
      for (Transform* t : at)
        for (Transform* c : t->children())
          if (c->gameObject()->name == part) next.push_back(c);
    }
    at = std::move(next);
    // Stops at the last name, or as soon as no object is left to search under.
    if (at.empty() || slash == std::string::npos) break;
    start = slash + 1;
  }
  if (at.size() > 1)
    throw FieldError("\"" + path + "\" names " + std::to_string(at.size()) + " objects in this file: give them different names");
  return at.empty() ? nullptr : at.front()->gameObject();
}

// Binds the queued references; call it after building, when names and parents are final. The first
// failure throws with the position saved by Resolve, not the loader's current one.
void TreeLoader::Finish() {
  for (size_t i = 0; i < m_deferred.size(); ++i) {
    // The index and the copy stay valid even if an assign callback were to lengthen the queue.
    Deferred d = m_deferred[i];
    const std::string path = d.ref["$ref"].get<std::string>();
    try {
      GameObject* go = FindInFile(path);
      if (!go) Fail(d.objectPath, d.field, "no object \"" + path + "\" in this file");
      d.request.assign(Pick(go, d.ref, d.request));
    } catch (const FieldError& e) {
      Fail(d.objectPath, d.field + e.where, e.what());
    }
  }
  // Emptied so that a further call does not assign the same references again.
  m_deferred.clear();
}

}  // namespace engine
