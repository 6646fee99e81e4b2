#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"
#include "game/core/BaseBehaviour.h"

namespace game {

class AssetSingletonBase : public BaseBehaviour {
 public:
  // A new root copy (in the active scene) of the template named `name`; null, with the
  // error "Asset <name> não foi encontrado", when there is none.
  static engine::GameObject* InstantiateNamed(const std::string& name);
  // Logs that the copy lacks the component and destroys it.
  static void RefuseCopy(engine::GameObject* copy, const std::string& name);
};

// A T made on first use from the resource template named after the type ("Countdown",
// "SceneTransition"). It lives until destroyed; the next access after that makes a new
// copy.
template <class T>
class AssetSingleton : public AssetSingletonBase {
 public:
  static T* Instance() {
    TouchInstance();
    return _instance.get();
  }
  static void TouchInstance() {
    if (_instance) return;
    const std::string name = engine::ReflectedName<T>();
    engine::GameObject* copy = InstantiateNamed(name);
    if (!copy) return;
    T* found = copy->GetComponent<T>();
    if (!found) {
      RefuseCopy(copy, name);
      return;
    }
    _instance = found;
  }

 protected:
  static inline engine::Handle<T> _instance;
};

}  // namespace game
