#pragma once
#include "engine/data/Observable.h"

namespace game {

// The observable asset base of the game's data objects, with nothing added.
class BaseScriptableObject : public engine::ObservableAsset {};

}  // namespace game
