#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

class SingletonBase : public engine::Component {
 public:
  // The log lines of Instance(); the type name fills them in.
  static void WarnQuitting(const std::string& typeName);
  static void ReportSeveral();
  static void ReportCreated(const std::string& typeName, const engine::GameObject* made);
  static void ReportFound(const engine::GameObject* found);
};

// A T found in the loaded scenes or made (object "<T> (Singleton)", kept across scene
// loads) on first use. Once a T is destroyed, Instance() returns null for good: the
// program is taken to be quitting. A T that overrides OnDestroy calls this one.
template <class T>
class Singleton : public SingletonBase {
 public:
  static T* Instance() {
    const std::string typeName = engine::ReflectedName<T>();
    if (applicationIsQuitting) {
      WarnQuitting(typeName);
      return nullptr;
    }
    // Recursive: a T made here may ask for Instance() from its Awake.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (_instance) return _instance.get();
    const auto all = engine::FindObjectsOfType<T>();
    _instance = all.empty() ? nullptr : all.front();
    if (all.size() > 1) {
      ReportSeveral();
      return _instance.get();
    }
    if (!_instance) {
      engine::GameObject* go = engine::GameObject::Create(typeName + " (Singleton)");
      _instance = go->AddComponent<T>();
      engine::DontDestroyOnLoad(go);
      ReportCreated(typeName, go);
    } else {
      ReportFound(_instance->gameObject());
    }
    return _instance.get();
  }

 protected:
  void OnDestroy() override { applicationIsQuitting = true; }

  static inline engine::Handle<T> _instance;
  static inline std::recursive_mutex _lock;
  static inline bool applicationIsQuitting = false;
};

}  // namespace game
