#pragma once
#include "engine/core/Objects.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// Non-template base, so the reflection registry knows the family by one name.
class SceneSingletonBase : public BaseBehaviour {};

// The one T of the current scene, looked up (never made) on first use. The reference
// empties when its scene unloads; the next access finds the new scene's T.
template <class T>
class SceneSingleton : public SceneSingletonBase {
 public:
  static T* Instance() { return TouchInstance(); }
  static T* TouchInstance() {
    if (!_instance) _instance = engine::FindFirstObjectOfType<T>();
    return _instance.get();
  }

 protected:
  static inline engine::Handle<T> _instance;
};

}  // namespace game
