/*
 * Walks and edits the scene hierarchy. The three iterators hold handles and read the live tree at
 * each step, and a null object gives an empty range, so the path, root, ancestry and layer
 * functions are plain loops over those ranges. AddChild funnels its overloads into the one taking
 * an original, which parents, resets and then sets the layer.
 */
#include "game/util/SceneObjects.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "game/util/LayerNames.h"

namespace game::SceneQuery {

using engine::GameObject;
using engine::Transform;

namespace {
GameObject* ParentOf(const GameObject* go) {
  Transform* p = go && go->transform() ? go->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
}  // namespace

// Valid only after the comparison with End gave false, since the parent handle is not checked for
// null here.
GameObject* SceneObjects::Children::Iterator::operator*() const {
  Transform* child = m_parent->transform()->GetChild(m_index);
  return child ? child->gameObject() : nullptr;
}

// The child count is read anew at each test, so a child appended during the loop is visited too.
bool SceneObjects::Children::Iterator::operator==(End) const {
  GameObject* p = m_parent.get();
  return !p || m_index >= p->transform()->childCount();
}

SceneObjects::Ancestors::Iterator& SceneObjects::Ancestors::Iterator::operator++() {
  m_at = ParentOf(m_at.get());
  return *this;
}

// Without the object itself the walk starts one step up, so a root gives an empty range.
SceneObjects::Ancestors::Iterator SceneObjects::Ancestors::begin() const {
  GameObject* from = m_from.get();
  return Iterator(m_self ? from : ParentOf(from));
}

SceneObjects::Descendants::Iterator::Iterator(GameObject* root, bool includeSelf) {
  if (!root) return;
  // The root goes on the path even when it is not itself a result, because Advance finds its
  // children through this entry.
  m_path.emplace_back(root, 0);
  if (includeSelf)
    m_at = root;
  else
    Advance();
}

// For R with children A and B, where A has a child A1, successive calls give A, A1, B. Levels with
// no children left are popped until one has a next child; an empty path leaves m_at null, which is
// the end.
void SceneObjects::Descendants::Iterator::Advance() {
  m_at = nullptr;
  while (!m_path.empty()) {
    auto& [parent, next] = m_path.back();
    GameObject* p = parent.get();
    if (!p || next >= p->transform()->childCount()) {
      m_path.pop_back();
      continue;
    }
    // The index must be stepped before the emplace_back below: growing m_path can move its
    // elements and leave `parent` and `next` dangling.
    GameObject* child = p->transform()->GetChild(next++)->gameObject();
    m_path.emplace_back(child, 0);  // its own children come before its next sibling
    m_at = child;
    return;
  }
}

GameObject* SceneObjects::AddChild(GameObject* parent) { return AddChild(parent, std::string("New Game Object")); }

GameObject* SceneObjects::AddChild(GameObject* parent, const std::string& name) {
  GameObject* go = AddChild(parent, static_cast<const GameObject*>(nullptr));
  if (go) go->name = name;
  return go;
}

GameObject* SceneObjects::AddChild(GameObject* parent, const GameObject* original) {
  GameObject* go = original ? engine::Instantiate(original) : GameObject::Create();
  if (go && parent) {
    go->transform()->SetParent(parent->transform(), false);
    // Reset writes local values, so after the parenting it places the object exactly on its
    // parent.
    Reset(go->transform());
    go->setLayer(parent->layer());
  }
  return go;
}

void SceneObjects::Reset(Transform* t) {
  if (!t) return;
  t->setLocalPosition(engine::Vectors::zero);
  t->setLocalRotation(engine::QuatIdentity());
  t->setLocalScale(engine::Vectors::one);
}

void SceneObjects::DestroyChildren(GameObject* go) {
  for (GameObject* child : GetChildren(go)) {
    child->SetActive(false);
    engine::Destroy(child);  // at the end of the frame, so the loop still sees every child
  }
}

std::string SceneObjects::GetPath(GameObject* go) {
  std::string path;
  // The walk goes upward, so each name is put in front: "C", then "B/C", then "A/B/C". A null
  // object gives an empty string.
  for (GameObject* a : GetAncestorsAndSelf(go)) path = path.empty() ? a->name : a->name + "/" + path;
  return path;
}

GameObject* SceneObjects::GetRoot(GameObject* go) {
  GameObject* root = go;
  for (GameObject* a : GetAncestors(go)) root = a;
  return root;
}

bool SceneObjects::IsAncestorOf(GameObject* go, GameObject* descendant) {
  if (!go) return false;
  // Searches the whole subtree until it finds a match, while IsDescendantOf only climbs one chain.
  // An object is not its own ancestor.
  for (GameObject* d : GetDescendants(go))
    if (d == descendant) return true;
  return false;
}

bool SceneObjects::IsDescendantOf(GameObject* go, GameObject* ancestor) {
  if (!ancestor) return false;
  for (GameObject* a : GetAncestors(go))
    if (a == ancestor) return true;
  return false;
}

int SceneObjects::NameToLayer(const std::string& layerName) { return LayerNames::NameToLayer(layerName); }

void SceneObjects::SetLayer(GameObject* go, const std::string& layerName) {
  if (!go) return;
  const int layer = NameToLayer(layerName);
  if (layer < 0) {
    engine::Log::Error("SetLayer: no layer is named \"" + layerName + "\"", go);
    return;
  }
  go->setLayer(layer);
}

void SceneObjects::SetLayers(GameObject* go, int layer) {
  if (!go) return;
  if (layer < 0 || layer >= LayerNames::kLayerCount) {
    engine::Log::Error("SetLayers: layer " + std::to_string(layer) + " is not 0 to 31", go);
    return;
  }
  for (GameObject* o : GetDescendantsAndSelf(go)) o->setLayer(layer);
}

void SceneObjects::SetLayers(GameObject* go, const std::string& layerName) {
  const int layer = NameToLayer(layerName);
  // A null object skips this error even when the name is unknown; the overload below then returns
  // before it looks at the layer.
  if (go && layer < 0) {
    engine::Log::Error("SetLayers: no layer is named \"" + layerName + "\"", go);
    return;
  }
  SetLayers(go, layer);
}

// Iterating must not gather anything: these have to be real lazy ranges.
static_assert(std::ranges::input_range<SceneObjects::Children> && std::ranges::view<SceneObjects::Children>);
static_assert(std::ranges::input_range<SceneObjects::Ancestors> && std::ranges::view<SceneObjects::Ancestors>);
static_assert(std::ranges::input_range<SceneObjects::Descendants> && std::ranges::view<SceneObjects::Descendants>);

}  // namespace game::SceneQuery
