#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Asset;
class GameObject;
class Transform;

// Builds the object trees of one data file (a scene or a template) into the dormant
// scene, where nothing wakes: templates stay there; a scene's roots move into the new
// scene when it loads. Template placements copy the template's dormant tree (the same
// copy as Instantiate at run time) and apply their overrides. References by path are
// resolved once the whole tree of the file exists. Any fault throws LoadError.
class TreeLoader final : public FieldContext {
 public:
  explicit TreeLoader(std::string file);
  ~TreeLoader() override;  // destroys what it built unless released
  TreeLoader(const TreeLoader&) = delete;
  TreeLoader& operator=(const TreeLoader&) = delete;

  // {"objects": [ ... ]}
  void BuildScene(const Value& doc);
  // One object tree; its root takes the template's name.
  GameObject* BuildTemplate(const Value& doc, const std::string& name);
  // {"type": "Database", "fields": { ... }} read into `asset`.
  void ReadAsset(const Value& doc, Asset& asset);
  // Resolves the references collected while building.
  void Finish();
  // The built roots, now owned by the caller.
  std::vector<Handle<GameObject>> Release();

  void Resolve(const Value& v, const RefRequest& request) override;

  // Resolves a template ({"$template": ...}) or resource (a name) reference now; false
  // when `v` is a reference by path.
  static bool ResolveNamed(const Value& v, const RefRequest& request);
  // Picks the object or component `request` wants on `go` ("type" names a component type).
  static Object* Pick(GameObject* go, const Value& ref, const RefRequest& request);
  // Reads `fields` ({"name": value}) into `target` of registered type `type`.
  void ReadFields(Object& target, const TypeInfo& type, const Value& fields, const std::string& objectPath);

 private:
  struct Deferred {
    Value ref;
    RefRequest request;
    std::string objectPath;
    std::string field;
  };
  GameObject* BuildNode(const Value& node, Transform* parent, const std::string& parentPath);
  GameObject* PlaceTemplate(const Value& node, Transform* parent, const std::string& parentPath);
  void ApplySettings(GameObject* go, const Value& node, const std::string& path, bool isOverride);
  void AddComponents(GameObject* go, const Value& list, const std::string& path);
  void ApplyOverrides(GameObject* go, const Value& overrides, const std::string& path);
  void AddChildren(GameObject* go, const Value& list, const std::string& path);
  GameObject* FindInFile(const std::string& path) const;
  [[noreturn]] void Fail(const std::string& objectPath, const std::string& field, const std::string& message) const;

  std::string m_file;
  std::vector<Handle<GameObject>> m_roots;
  std::vector<Deferred> m_deferred;
  // Where reading is, for the messages of references found while reading a field.
  std::string m_objectPath;
  std::string m_field;
  bool m_released = false;
};

}  // namespace engine
