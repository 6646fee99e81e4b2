#include "game/util/SceneObjects.h"

#include "engine/core/Transform.h"

namespace game::SceneQuery {

engine::GameObject* SceneObjects::Children::Iterator::operator*() const {
  engine::Transform* child = m_parent->transform()->GetChild(m_index);
  return child ? child->gameObject() : nullptr;
}

bool SceneObjects::Children::Iterator::operator==(End) const {
  engine::GameObject* p = m_parent.get();
  return !p || m_index >= p->transform()->childCount();
}

}  // namespace game::SceneQuery
