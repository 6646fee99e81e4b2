#include "game/ui/naodestroi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

// A handle rather than a pointer: a survivor destroyed on purpose (or with its runtime)
// leaves the place free for the next one.
engine::Handle<naodestroi> naodestroi::Instancia;

void naodestroi::Awake() {
  if (Instancia && Instancia.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instancia = this;
  engine::DontDestroyOnLoad(gameObject());
}

// Reflection of this file's types; the folder's list calls it.
void RegisternaodestroiTypes() { engine::Register<naodestroi>("naodestroi", "Component"); }

}  // namespace game
