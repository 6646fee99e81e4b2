/*
 * Works out the effective alpha and gates of an object by walking from it up through its
 * ancestors. The three queries share ForEachGroup and differ only in how they combine groups:
 * alpha multiplies, while each flag must hold in every group visited.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeInfo.h"

namespace engine {

namespace {

template <class F>
void ForEachGroup(const GameObject* go, F&& fn) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      fn(*g);
      stop |= g->ignoreParentGroups;
    }
    // Checked after the inner loop, so the other groups on this object and the stopping group
    // itself still count. A disabled group neither counts nor stops the walk.
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* go) {
  float a = 1.f;
  // Groups of 0.5 on a panel and 0.5 on its parent give 0.25.
  ForEachGroup(go, [&](CanvasGroup& g) { a *= g.alpha; });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup& g) { ok = ok && g.interactable; });
  return ok;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject* go) {
  bool ok = true;
  ForEachGroup(go, [&](CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
  return ok;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterCanvasGroupTypes() {
  Register<CanvasGroup>("CanvasGroup", "Component")
                 .Field("alpha", &CanvasGroup::alpha)
                 .Field("interactable", &CanvasGroup::interactable)
                 .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
                 .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
