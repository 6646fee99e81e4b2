#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class GameObject;

// What one run loaded from the assets folder, owned by its runtime: the next run reads
// the files again. Assets live until the run ends; templates are dormant roots of its
// dormant scene.
struct ResourceCache final : Service {
  std::map<std::string, std::unique_ptr<Asset>> assets;
  std::vector<std::unique_ptr<Asset>> retired;  // forgotten, kept alive: code may still point at them
  std::map<std::string, Handle<GameObject>> templates;
  std::vector<std::string> loadingTemplates;  // to refuse a template that places itself

  // Drops what was loaded (a new assets folder, files rewritten in place).
  void Forget();
  // The current runtime's, made on first use.
  static ResourceCache& Current();
};

// Data files by name under the assets folder:
//   scenes/NAME.json     {"objects": [...]}
//   templates/NAME.json  one object tree (also resources/NAME.json when it is a tree)
//   resources/NAME.json  {"type": "Database", "fields": {...}}
// Assets load once per runtime and live until it ends (scene loads never touch them).
// Templates load once per runtime into its dormant scene: never awake, never found;
// Instantiate copies them.
class Resources {
 public:
  // The assets folder (the program sets it from --assets; tests from their fixtures;
  // until then, or after SetRoot(""), the one AssetsFolder::Find finds).
  // The folder is the process's (set before any runtime exists); changing it makes the
  // current runtime forget what it loaded from the previous one.
  static void SetRoot(const std::string& assetsDir);
  static const std::string& root();

  template <class T>
  static T* LoadAsset(const std::string& name) {
    std::string error;
    Asset* a = LoadAsset(name, &error);
    if (!a) {
      Log::Error(error);
      return nullptr;
    }
    T* t = dynamic_cast<T*>(a);
    if (!t) Log::Error("Resource '" + name + "' is a " + a->TypeName() + ", not the type asked for");
    return t;
  }
  // Null with `error` set (one line) when missing or broken.
  static Asset* LoadAsset(const std::string& name, std::string* error);

  // The dormant root of a template; null (and an error log, or `error`) when it fails.
  static GameObject* LoadTemplate(const std::string& name);
  static GameObject* LoadTemplate(const std::string& name, std::string* error);
  // A new live copy of a template in the active scene (or under `parent`).
  static GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

  // A template or resource file of that name exists.
  static bool Exists(const std::string& name);

  // Builds a scene file now (refusing it whole on any fault); the returned builder moves
  // the built objects into the scene being loaded.
  static Runtime::SceneBuilder PrepareScene(const std::string& name, std::string& error);
  // The same from a scene document already read (the editor's open scene); `path` names
  // the file in messages.
  static Runtime::SceneBuilder PrepareSceneFrom(const Value& doc, const std::string& path, std::string& error);
  // SceneManager::LoadScene finds scene files through this.
  static void InstallSceneResolver(Runtime& runtime);
  // assets/build.json: {"scenes": ["Menu", "f1"]}, index 0 first; appends nothing and
  // succeeds when there is no file. A bad list sets `error` (one line) and appends nothing.
  static bool ReadBuildList(std::vector<std::string>& out, std::string& error);
  static bool ReadBuildList(const std::string& assetsDir, std::vector<std::string>& out, std::string& error);

  static std::string ScenePath(const std::string& name);
  static std::string TemplatePath(const std::string& name);  // the file that would be used
  static std::string ResourcePath(const std::string& name);
};

}  // namespace engine
