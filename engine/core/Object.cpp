/*
 * Gives each object an id and a shared life record that handles look through. While a CloneScope
 * is current, a copied object takes the life reserved for its original, so handles copied earlier
 * already lead to it. Scopes nest per thread.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
thread_local CloneScope* g_cloneScope = nullptr;
}  // namespace

CloneScope::CloneScope() : m_previous(g_cloneScope) { g_cloneScope = this; }
CloneScope::~CloneScope() { g_cloneScope = m_previous; }
CloneScope* CloneScope::current() { return g_cloneScope; }

std::shared_ptr<ObjectLife> CloneScope::Reserve(const Object& original) {
  // Asking twice for the same original returns the same life.
  auto& slot = map[original.life().get()];
  if (!slot) slot = std::make_shared<ObjectLife>();
  return slot;
}

Object::Object() : m_life(std::make_shared<ObjectLife>()), m_id(g_nextId++) { m_life->object = this; }

Object::Object(const Object& other) : m_id(g_nextId++) {
  if (auto* scope = CloneScope::current()) {
    auto it = scope->map.find(other.m_life.get());
    if (it != scope->map.end()) m_life = it->second;
  }
  if (!m_life) m_life = std::make_shared<ObjectLife>();
  m_life->object = this;
}

Object::~Object() {
  // Clears the life only if it still points here, since another copy may have taken it over.
  if (m_life && m_life->object == this) m_life->object = nullptr;
}

}  // namespace engine
