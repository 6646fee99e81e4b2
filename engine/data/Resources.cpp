/*
 * Finds assets, templates and scenes by name under the assets root and builds them from JSON.
 * Assets and templates are cached per runtime; a scene is built anew for each request. In each
 * case a TreeLoader reads the document, then Finish and Release run before the result is handed
 * out. An asset enters the cache before its fields are read and a template only once complete, so
 * assets may refer to each other in a circle while a template that places itself is caught. A
 * LoadError ends as a message with a null, empty or false result.
 */
#include "engine/data/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetsFolder.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/TreeLoader.h"

namespace engine {

namespace {

// Process-wide, not per run: where the assets are is the program's configuration
// (--assets, a test's fixtures), set before any runtime exists and read by every run.
// Empty: the folder AssetsFolder finds.
std::string& ProcessAssetsRoot() {
  static std::string root;
  return root;
}

// Awake and OnEnable wait for the end of the build; the dormant scene never wakes.
struct BuildScope {
  BuildScope() { Runtime::Get().BeginBuild(); }
  ~BuildScope() { Runtime::Get().EndBuild(); }
};

// A top-level "type" key is what tells an asset from an object tree; LoadAsset requires it and
// LoadTemplate refuses it.
bool IsAssetFile(const Value& doc) { return doc.is_object() && doc.contains("type"); }

// Resolves references against the running scenes at once (command arguments,
// properties set by name).
class ImmediateReferences final : public FieldContext {
 public:
  // Nothing is queued for later: the object must be in a loaded scene at the moment of the call,
  // or FieldError is thrown.
  void Resolve(const Value& v, const RefRequest& request) override {
    if (TreeLoader::ResolveNamed(v, request)) return;
    if (!v["$ref"].is_string()) throw FieldError("expected {\"$ref\": \"Path\"}, got " + DescribeJson(v));
    const std::string path = v["$ref"].get<std::string>();
    GameObject* go = Runtime::Get().FindByPath(path);
    if (!go) throw FieldError("no object \"" + path + "\" in the loaded scenes");
    request.assign(TreeLoader::Pick(go, v, request));
  }
};
ImmediateReferences g_immediate;

// A scene built ahead of its load: dormant until the load moves it in; thrown away if
// the load never happens.
struct PreparedScene {
  std::vector<Handle<GameObject>> roots;
  bool used = false;
  // Runs when the last copy of the scene's builder function goes away. After a failed build
  // `roots` is still empty, so there is nothing to destroy here. The handles allow for roots that
  // were destroyed in the meantime.
  ~PreparedScene() {
    if (used) return;
    for (auto& h : roots)
      if (GameObject* g = h.get()) Runtime::Get().DestroyImmediate(g);
  }
};

}  // namespace

ResourceCache& ResourceCache::Current() { return Runtime::Get().services().Add<ResourceCache>(); }

// Assets move to `retired` instead of being destroyed, because LoadAsset hands out raw pointers
// that may still be in use. For templates only the handles are dropped here, not the objects.
void ResourceCache::Forget() {
  for (auto& [n, a] : assets) retired.push_back(std::move(a));
  assets.clear();
  templates.clear();
}

void Resources::SetRoot(const std::string& assetsDir) {
  // "" always forgets: tests use it to reload files they rewrote in place.
  if (!assetsDir.empty() && ProcessAssetsRoot() == assetsDir) return;
  ProcessAssetsRoot() = assetsDir;
  // A runtime made later starts empty anyway; one running now must not mix folders.
  if (!Runtime::Exists()) return;
  if (ResourceCache* cache = Runtime::Get().services().Find<ResourceCache>()) cache->Forget();
}
const std::string& Resources::root() {
  if (!ProcessAssetsRoot().empty()) return ProcessAssetsRoot();
  // The search runs once per process, on the first call with no root set; going back to "" later
  // gives the same folder again.
  static const std::string found = AssetsFolder::Find();
  return found;
}

std::string Resources::ScenePath(const std::string& name) { return root() + "/scenes/" + name + ".json"; }
std::string Resources::ResourcePath(const std::string& name) { return root() + "/resources/" + name + ".json"; }
// The templates folder wins over resources. The fallback path is returned even when no file is
// there, so callers check for it themselves.
std::string Resources::TemplatePath(const std::string& name) {
  const std::string t = root() + "/templates/" + name + ".json";
  return JsonFile::Exists(t) ? t : ResourcePath(name);
}

bool Resources::Exists(const std::string& name) {
  return !name.empty() && (JsonFile::Exists(root() + "/templates/" + name + ".json") || JsonFile::Exists(ResourcePath(name)));
}

Asset* Resources::LoadAsset(const std::string& name, std::string* error) {
  ResourceCache& s = ResourceCache::Current();
  auto it = s.assets.find(name);
  // This can also be an asset whose fields are still being read. If a and b refer to each other,
  // loading a leads to b, and b's request for a ends here with the unfinished object instead of
  // recursing without end.
  if (it != s.assets.end()) return it->second.get();
  const std::string path = ResourcePath(name);
  auto fail = [&](const std::string& message) -> Asset* {
    if (error) *error = message;
    return nullptr;
  };
  if (name.empty() || name.find('/') != std::string::npos || !JsonFile::Exists(path))
    return fail("no resource \"" + name + "\" (looked for " + path + ")");
  try {
    const Value doc = JsonFile::Read(path);
    if (!IsAssetFile(doc)) return fail(path + ": \"" + name + "\" is an object tree, not an asset (load it as a template)");
    if (!doc["type"].is_string()) throw LoadError(path, "", "type", "expected a type name, got " + DescribeJson(doc["type"]));
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) throw LoadError(path, "", "type", "unknown resource type \"" + typeName + "\"");
    if (type->isComponent) throw LoadError(path, "", "type", "\"" + typeName + "\" is a component; a resource holds an asset type");
    if (!type->create) throw LoadError(path, "", "type", "\"" + typeName + "\" is abstract");
    std::unique_ptr<Object> made = type->create();
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) throw LoadError(path, "", "type", "\"" + typeName + "\" is not an asset type");
    // Ownership is given up only after the cast has succeeded; until then a throw destroys the
    // object through `made`.
    made.release();
    asset->name = name;
    // In the table before its fields are read: resources may refer to each other.
    Asset* raw = asset;
    s.assets[name] = std::unique_ptr<Asset>(asset);
    try {
      TreeLoader loader(path);
      loader.ReadAsset(doc, *raw);
      loader.Finish();
      loader.Release();
    } catch (...) {
      // Looked up afresh, since the table may have changed during the load; the pointer comparison
      // makes sure that just this attempt's asset is removed. It is retired rather than destroyed
      // because resources read meanwhile may already point at it. With the name free again, a
      // later call retries the file.
      auto again = s.assets.find(name);
      if (again != s.assets.end() && again->second.get() == raw) {
        s.retired.push_back(std::move(again->second));
        s.assets.erase(again);
      }
      throw;
    }
    raw->OnLoad();
    return raw;
  } catch (const LoadError& e) {
    return fail(e.what());
  }
}

GameObject* Resources::LoadTemplate(const std::string& name) {
  std::string error;
  GameObject* g = LoadTemplate(name, &error);
  if (!g) Log::Error(error);
  return g;
}

GameObject* Resources::LoadTemplate(const std::string& name, std::string* error) {
  ResourceCache& s = ResourceCache::Current();
  auto it = s.templates.find(name);
  // A handle whose object has been destroyed tests false, and the template is then built again
  // from its file.
  if (it != s.templates.end() && it->second) return it->second.get();
  auto fail = [&](const std::string& message) -> GameObject* {
    if (error) *error = message;
    return nullptr;
  };
  const std::string path = TemplatePath(name);
  if (name.empty() || name.find('/') != std::string::npos || !JsonFile::Exists(path))
    return fail("no template \"" + name + "\" (looked for " + root() + "/templates/" + name + ".json and " + ResourcePath(name) + ")");
  // A template in progress is not in the cache yet, so a circle arrives here. If a places b and b
  // places a, the message shows "a > b > a".
  if (std::find(s.loadingTemplates.begin(), s.loadingTemplates.end(), name) != s.loadingTemplates.end()) {
    std::string chain;
    for (auto& n : s.loadingTemplates) chain += n + " > ";
    return fail("template \"" + name + "\" places itself (" + chain + name + ")");
  }
  if (s.loadingTemplates.size() >= 16) return fail("templates nested deeper than 16 levels");
  s.loadingTemplates.push_back(name);
  // Takes the name off on each way out, exceptions included. Nested loads end before this one, so
  // the last element is this name.
  struct Pop {
    std::vector<std::string>& loading;
    ~Pop() { loading.pop_back(); }
  } pop{s.loadingTemplates};
  try {
    const Value doc = JsonFile::Read(path);
    if (IsAssetFile(doc)) return fail(path + ": \"" + name + "\" is an asset, not an object tree (load it with LoadAsset)");
    BuildScope build;
    TreeLoader loader(path);
    GameObject* root = loader.BuildTemplate(doc, name);
    loader.Finish();
    loader.Release();
    s.templates[name] = root;
    return root;
  } catch (const LoadError& e) {
    return fail(e.what());
  }
}

GameObject* Resources::Instantiate(const std::string& templateName, Transform* parent) {
  GameObject* t = LoadTemplate(templateName);
  return t ? Runtime::Get().Instantiate(t, parent, false) : nullptr;
}

Runtime::SceneBuilder Resources::PrepareScene(const std::string& name, std::string& error) {
  const std::string path = ScenePath(name);
  if (name.empty() || name.find('/') != std::string::npos || !JsonFile::Exists(path)) {
    error = "Scene '" + name + "' couldn't be loaded: there is no file " + path;
    return {};
  }
  Value doc;
  try {
    doc = JsonFile::Read(path);
  } catch (const LoadError& e) {
    error = e.what();
    return {};
  }
  return PrepareSceneFrom(doc, path, error);
}

// The whole tree is built now, so a bad document fails here, before any load has begun. The
// returned function only moves finished roots. Its copies share one PreparedScene, and the last to
// go cleans up if none was called.
Runtime::SceneBuilder Resources::PrepareSceneFrom(const Value& doc, const std::string& path, std::string& error) {
  auto prepared = std::make_shared<PreparedScene>();
  try {
    BuildScope build;
    TreeLoader loader(path);
    loader.BuildScene(doc);
    loader.Finish();
    prepared->roots = loader.Release();
  } catch (const LoadError& e) {
    error = e.what();
    return {};
  }
  return [prepared] {
    Runtime& rt = Runtime::Get();
    prepared->used = true;
    for (auto& h : prepared->roots) {
      GameObject* g = h.get();
      // Skips roots that were destroyed or moved elsewhere since the build. It also makes a second
      // call harmless, as the roots have left the dormant scene by then.
      if (!g || g->scene() != rt.dormantScene()) continue;
      auto& src = rt.RootTransforms(rt.dormantScene());
      // The root leaves the dormant list before it changes scene and joins the active list after.
      // Appending one by one keeps the roots in their built order.
      src.erase(std::remove(src.begin(), src.end(), g->transform()), src.end());
      g->MoveToScene(rt.activeScene());
      rt.RootTransforms(rt.activeScene()).push_back(g->transform());
      g->RefreshActivation();  // wakes with the rest when the load's build ends
    }
  };
}

void Resources::InstallSceneResolver(Runtime& runtime) {
  runtime.SetSceneResolver([](const std::string& name, std::string& error) { return PrepareScene(name, error); });
}

bool Resources::ReadBuildList(std::vector<std::string>& out, std::string& error) { return ReadBuildList(root(), out, error); }

// Names are gathered in `list` first, so a failure leaves `out` untouched. On success they are
// appended to what `out` already holds, and a missing build.json returns true with nothing added.
bool Resources::ReadBuildList(const std::string& assetsDir, std::vector<std::string>& out, std::string& error) {
  const std::string path = assetsDir + "/build.json";
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return true;  // no file: scenes come from code
  if (!S_ISREG(st.st_mode)) {
    error = path + ": the build list is not a file (it holds {\"scenes\": [...]})";
    return false;
  }
  std::vector<std::string> list;
  try {
    const Value j = JsonFile::Read(path);
    if (!j.is_object()) throw LoadError(path, "", "", "a build list holds {\"scenes\": [...]}, not " + DescribeJson(j));
    // Unknown keys are reported before a missing "scenes", so a misspelt {"scene": [...]} is
    // answered with the wrong key's own name.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "scenes") throw LoadError(path, "", it.key(), "unknown key (a build list holds \"scenes\")");
    if (!j.contains("scenes")) throw LoadError(path, "", "scenes", "missing: a list of scene names, index 0 first");
    if (!j["scenes"].is_array()) throw LoadError(path, "", "scenes", "expected a list of scene names, got " + DescribeJson(j["scenes"]));
    for (const Value& s : j["scenes"]) {
      if (!s.is_string() || s.get<std::string>().empty())
        throw LoadError(path, "", "scenes", "expected scene names, got " + DescribeJson(s));
      list.push_back(s.get<std::string>());
    }
    if (list.empty()) throw LoadError(path, "", "scenes", "empty: list at least one scene (index 0 is the one the game opens)");
  } catch (const LoadError& e) {
    error = e.what();
    return false;
  }
  out.insert(out.end(), list.begin(), list.end());
  return true;
}

// Command arguments and properties set by name resolve against the running scenes.
void RegisterResourcesTypes() { FieldContext::SetImmediate(&g_immediate); }

}  // namespace engine
