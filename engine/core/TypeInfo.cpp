/*
 * Keeps one program-wide table of registered types, indexed by name and by C++ type. Add stores
 * the base only as a name and marks the table dirty; lookups by name or type, All, FindCommand and
 * IsA call ResolveBases first, which turns the names into pointers the last two walk.
 */
#include "engine/core/TypeInfo.h"

#include <unordered_map>

namespace engine {

namespace {
struct Registry {
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  std::map<std::string, std::string> baseNames;
  bool dirty = true;
};
// Built on the first call, so a registration running during static initialisation finds it ready
// whatever the file order.
Registry& R() {
  static Registry r;
  return r;
}
}  // namespace

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type, const std::string& baseName) {
  auto& r = R();
  // Registering a name again refills the same TypeInfo, so pointers handed out earlier stay valid.
  auto& slot = r.byName[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  r.byType[type] = slot.get();
  r.baseNames[name] = baseName;
  r.dirty = true;
  return *slot;
}

void TypeRegistry::ResolveBases() {
  auto& r = R();
  if (!r.dirty) return;
  for (auto& [name, info] : r.byName) {
    auto b = r.baseNames.find(name);
    // An empty or unregistered base name leaves null, which ends the walk there; a later Add
    // triggers another pass.
    info->base = nullptr;
    if (b != r.baseNames.end() && !b->second.empty()) {
      auto it = r.byName.find(b->second);
      if (it != r.byName.end()) info->base = it->second.get();
    }
  }
  r.dirty = false;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  ResolveBases();
  auto& r = R();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  ResolveBases();
  auto& r = R();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  ResolveBases();
  std::vector<const TypeInfo*> out;
  for (auto& [n, i] : R().byName) out.push_back(i.get());
  return out;
}

const CommandInfo* TypeInfo::FindCommand(const std::string& commandName) const {
  TypeRegistry::ResolveBases();
  // Starts at the most derived type, so its command hides a base's command of the same name.
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->commands.find(commandName);
    if (it != t->commands.end()) return &it->second;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

}  // namespace engine
