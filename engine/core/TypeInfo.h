#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class Component;

// Dynamic values crossing the reflection layer: command arguments, field values,
// published members. Object references travel as {"$ref": path} objects.
using Value = nlohmann::json;

struct CommandInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(Object& self, const Value& arg)> invoke;
};

struct TypeInfo;

// Extension point for the data layer (fields, properties, annotations).
struct TypeExtra {
  virtual ~TypeExtra() = default;
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::type_index type = typeid(void);
  bool isComponent = false;
  bool isAbstract = false;
  std::function<std::unique_ptr<Object>()> create;  // empty for abstract types
  std::map<std::string, CommandInfo> commands;
  std::shared_ptr<TypeExtra> extra;

  // Looks in this type and its bases.
  const CommandInfo* FindCommand(const std::string& commandName) const;
  bool IsA(const TypeInfo& other) const;
};

// Every component and asset type registers here, next to its class.
class TypeRegistry {
 public:
  static TypeInfo& Add(const std::string& name, std::type_index type, const std::string& baseName);
  static const TypeInfo* Find(const std::string& name);
  static const TypeInfo* Find(std::type_index type);
  template <class T>
  static const TypeInfo* Of() {
    return Find(std::type_index(typeid(T)));
  }
  static std::vector<const TypeInfo*> All();
  // Bases may register after derived types (static initialisation order); links are
  // resolved lazily.
  static void ResolveBases();
};

// Fluent registration: static auto reg = engine::Register<Foo>("Foo", "Component").Command(...);
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(const std::string& name, const std::string& baseName) : m_info(&TypeRegistry::Add(name, typeid(T), baseName)) {
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      m_info->create = [] { return std::unique_ptr<Object>(new T()); };
    else
      m_info->isAbstract = true;
    m_info->isComponent = std::is_base_of_v<Component, T>;
  }
  TypeBuilder& Command(const std::string& name, void (T::*method)()) {
    m_info->commands[name] = CommandInfo{name, false, [method](Object& o, const Value&) { (static_cast<T&>(o).*method)(); }};
    return *this;
  }
  template <class A>
  TypeBuilder& Command(const std::string& name, void (T::*method)(A)) {
    using Arg = std::decay_t<A>;
    m_info->commands[name] = CommandInfo{name, true, [method](Object& o, const Value& v) {
                                           (static_cast<T&>(o).*method)(v.is_null() ? Arg{} : v.get<Arg>());
                                         }};
    return *this;
  }
  TypeBuilder& Command(const std::string& name, std::function<void(T&, const Value&)> fn, bool takesArgument) {
    m_info->commands[name] = CommandInfo{name, takesArgument, [fn](Object& o, const Value& v) { fn(static_cast<T&>(o), v); }};
    return *this;
  }
  TypeInfo& info() { return *m_info; }

 private:
  TypeInfo* m_info;
};

template <class T>
TypeBuilder<T> Register(const std::string& name, const std::string& baseName) {
  return TypeBuilder<T>(name, baseName);
}

}  // namespace engine
