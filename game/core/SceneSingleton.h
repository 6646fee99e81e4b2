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
    if (_instance) return _instance.get();
    // A scene without one (the menu has no level manager) is not searched again every
    // frame: only once the objects have changed since the last search found none.
    engine::Runtime& rt = engine::Runtime::Get();
    if (_missedIn == rt.serial() && _missedAt == rt.objectsVersion()) return nullptr;
    _instance = engine::FindFirstObjectOfType<T>();
    if (!_instance) {
      _missedIn = rt.serial();
      _missedAt = rt.objectsVersion();
    }
    return _instance.get();
  }

 protected:
  static inline engine::Handle<T> _instance;
  static inline unsigned long long _missedIn = 0, _missedAt = 0;
};

}  // namespace game
