#pragma once
#include <cstdio>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// Dynamic values crossing the reflection layer: command arguments, field values,
// published members. Object references travel as {"$ref": path} objects.
using Value = nlohmann::json;

// A value that does not fit the member it is meant for. `where` grows as the error
// travels out of lists ("[2]") so the message can name the exact element.
struct FieldError : std::runtime_error {
  explicit FieldError(const std::string& message, std::string where = "")
      : std::runtime_error(message), where(std::move(where)) {}
  std::string where;
};

// What a reference member wants: `cast` turns a candidate into the member's type (or
// null when it is not one), `assign` stores it.
struct RefRequest {
  std::string typeName;      // for messages
  bool wantsGameObject = false;
  std::function<Object*(Object*)> cast;
  std::function<void(Object*)> assign;
};

// Resolves references while a value is read: the loader of a file resolves object paths
// after the whole tree of that file exists; Immediate() resolves against the running
// scenes and the resources at once (command arguments, properties set by name).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // `v` is {"$ref": "Path", "type"?: "T"}, {"$template": "Name", "type"?: "T"} or a
  // resource name. Throws FieldError when it cannot be resolved (now or later).
  virtual void Resolve(const Value& v, const RefRequest& request) = 0;
  static FieldContext* Immediate();
  static void SetImmediate(FieldContext* context);
};

// How a reference is written back: {"$ref": path, "type"}, {"$template": name} or a
// resource name.
Value DescribeReference(const Object* target);

// ---------------------------------------------------------------- enumerations

struct EnumInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::vector<std::pair<std::string, long long>> values;
  // Exact name first, then ignoring letter case.
  bool Parse(const std::string& text, long long& out) const;
  const std::string* NameOf(long long value) const;
};

class EnumRegistry {
 public:
  static EnumInfo& Add(const std::string& name, std::type_index type, std::vector<std::pair<std::string, long long>> values);
  static const EnumInfo* Find(const std::string& name);
  static const EnumInfo* Find(std::type_index type);
};

// static auto e = engine::RegisterEnum<ControllerType>("ControllerType", {{"Analogic", 0}, {"Tilt", 1}});
template <class E>
const EnumInfo& RegisterEnum(const std::string& name, std::initializer_list<std::pair<std::string, long long>> values) {
  static_assert(std::is_enum_v<E>);
  return EnumRegistry::Add(name, typeid(E), std::vector<std::pair<std::string, long long>>(values));
}
template <class E>
bool ParseEnum(const std::string& text, E& out) {
  const EnumInfo* info = EnumRegistry::Find(typeid(E));
  long long v = 0;
  if (!info || !info->Parse(text, v)) return false;
  out = static_cast<E>(v);
  return true;
}
template <class E>
std::string EnumName(E value) {
  const EnumInfo* info = EnumRegistry::Find(typeid(E));
  const std::string* n = info ? info->NameOf(static_cast<long long>(value)) : nullptr;
  return n ? *n : std::to_string(static_cast<long long>(value));
}

// ---------------------------------------------------------------- value codecs

std::string DescribeJson(const Value& v);  // short text of a value for error messages
// A float in its shortest exact decimal form (0.1f is written 0.1, not 0.100000001).
Value FloatToJson(float f);

// FieldCodec<M>: Read(json, member, context) throws FieldError; Write(member) -> json;
// Expect() names what a file must hold. The general form takes whatever the JSON
// library converts; the forms below cover the engine's own types.
template <class M, class Enable = void>
struct FieldCodec {
  static std::string Expect() { return "a value of the member's type"; }
  static void Read(const Value& v, M& out, FieldContext*) {
    try {
      out = v.get<M>();
    } catch (const nlohmann::json::exception&) {
      throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    }
  }
  static Value Write(const M& m) { return Value(m); }
};

template <>
struct FieldCodec<bool> {
  static std::string Expect() { return "true or false"; }
  static void Read(const Value& v, bool& out, FieldContext*) {
    if (!v.is_boolean()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    out = v.get<bool>();
  }
  static Value Write(bool m) { return m; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static std::string Expect() { return "a whole number"; }
  static void Read(const Value& v, M& out, FieldContext*) {
    long double d = 0;
    if (v.is_number_integer())
      d = v.is_number_unsigned() ? static_cast<long double>(v.get<unsigned long long>()) : v.get<long long>();
    else if (v.is_number_float() && v.get<double>() == static_cast<double>(static_cast<long long>(v.get<double>())))
      d = v.get<double>();
    else
      throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    if (d < static_cast<long double>(std::numeric_limits<M>::min()) || d > static_cast<long double>(std::numeric_limits<M>::max()))
      throw FieldError("number " + DescribeJson(v) + " is out of range");
    out = static_cast<M>(d);
  }
  static Value Write(M m) { return m; }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static std::string Expect() { return "a number"; }
  static void Read(const Value& v, M& out, FieldContext*) {
    if (!v.is_number()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    const double d = v.get<double>();
    if (std::is_same_v<M, float> && std::abs(d) > std::numeric_limits<float>::max())
      throw FieldError("number " + DescribeJson(v) + " is out of range");
    out = static_cast<M>(d);
  }
  static Value Write(M m) {
    if constexpr (std::is_same_v<M, float>)
      return FloatToJson(m);
    else
      return m;
  }
};

template <>
struct FieldCodec<std::string> {
  static std::string Expect() { return "text"; }
  static void Read(const Value& v, std::string& out, FieldContext*) {
    if (!v.is_string()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    out = v.get<std::string>();
  }
  static Value Write(const std::string& m) { return m; }
};

template <>
struct FieldCodec<Value> {
  static std::string Expect() { return "any value"; }
  static void Read(const Value& v, Value& out, FieldContext*) { out = v; }
  static Value Write(const Value& m) { return m; }
};

// Reads [x, y(, z(, w))] into `out` (n floats); colours also take "#rrggbb(aa)".
void ReadFloats(const Value& v, float* out, int n, bool colour);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static std::string Expect() { return N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w] or a colour"; }
  static void Read(const Value& v, V& out, FieldContext*) { ReadFloats(v, &out[0], N, N == 4); }
  static Value Write(const V& m) {
    Value a = Value::array();
    for (int i = 0; i < N; ++i) a.push_back(FloatToJson(m[i]));
    return a;
  }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static std::string Expect() { return "Euler angles [x, y, z] in degrees"; }
  static void Read(const Value& v, Quat& out, FieldContext*) {
    Vec3 e;
    ReadFloats(v, &e[0], 3, false);
    out = EulerToQuat(e);
  }
  // Rounded to 1e-4 degrees so a written rotation reads back the same.
  static Value Write(const Quat& q) {
    Vec3 e = QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
      e[i] = std::round(e[i] * 1e4f) / 1e4f;
      if (e[i] >= 360.f || e[i] == 0.f) e[i] = 0.f;
    }
    return FieldCodec<Vec3>::Write(e);
  }
};

// Enumerations: a registered name (any letter case), a number, or a list of names
// combined as flags.
long long ReadEnumValue(const Value& v, std::type_index type);
Value WriteEnumValue(long long value, std::type_index type);
template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static std::string Expect() { return "a name of the enumeration"; }
  static void Read(const Value& v, M& out, FieldContext*) { out = static_cast<M>(ReadEnumValue(v, typeid(M))); }
  static Value Write(M m) { return WriteEnumValue(static_cast<long long>(m), typeid(M)); }
};

template <class T>
std::string ReflectedName();

template <class T>
RefRequest MakeRefRequest(std::function<void(T*)> assign) {
  RefRequest r;
  r.typeName = ReflectedName<T>();
  r.wantsGameObject = std::is_same_v<T, GameObject>;
  r.cast = [](Object* o) -> Object* { return dynamic_cast<T*>(o); };
  r.assign = [assign = std::move(assign)](Object* o) { assign(o ? dynamic_cast<T*>(o) : nullptr); };
  return r;
}

// Handles: scene objects and components by path, templates by name, resources by name.
template <class T>
struct FieldCodec<Handle<T>> {
  static std::string Expect() { return "a reference {\"$ref\": \"Path\"}"; }
  static void Read(const Value& v, Handle<T>& out, FieldContext* ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!ctx) ctx = FieldContext::Immediate();
    if (!ctx) throw FieldError("references cannot be resolved here");
    Handle<T>* slot = &out;
    ctx->Resolve(v, MakeRefRequest<T>([slot](T* t) { *slot = t; }));
  }
  static Value Write(const Handle<T>& h) { return h ? DescribeReference(h.get()) : Value(); }
};

// Raw pointers are for resources, which live for the whole run.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static std::string Expect() { return "a resource name"; }
  static void Read(const Value& v, T*& out, FieldContext* ctx) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    if (!ctx) ctx = FieldContext::Immediate();
    if (!ctx) throw FieldError("resources cannot be loaded here");
    T** slot = &out;
    ctx->Resolve(v, MakeRefRequest<T>([slot](T* t) { *slot = t; }));
  }
  static Value Write(T* p) { return p ? DescribeReference(p) : Value(); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string Expect() { return "a list"; }
  static void Read(const Value& v, std::vector<E>& out, FieldContext* ctx) {
    if (!v.is_array()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    out.clear();
    out.resize(v.size());  // sized first: references resolved later point into it
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        if constexpr (std::is_same_v<E, bool>) {
          bool b = false;
          FieldCodec<bool>::Read(v[i], b, ctx);
          out[i] = b;
        } else {
          FieldCodec<E>::Read(v[i], out[i], ctx);
        }
      } catch (FieldError& e) {
        throw FieldError(e.what(), "[" + std::to_string(i) + "]" + e.where);
      }
    }
  }
  static Value Write(const std::vector<E>& m) {
    Value a = Value::array();
    for (const auto& e : m) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
};

// ---------------------------------------------------------------- type records

struct CommandInfo {
  std::string name;
  bool takesArgument = false;
  std::function<void(Object& self, const Value& arg)> invoke;
  // Throws FieldError when `arg` does not fit (checked when a file wires the command).
  std::function<void(const Value& arg)> checkArgument;
};

// What an editor shows next to a field; the game itself never reads these.
struct FieldAnnotations {
  std::string label{};      // shown instead of the field's name
  std::string tooltip{};
  bool readOnly = false;  // shown, not editable
  std::string header{};     // a heading above the field
  float space = 0;        // spacing above the field
  bool flags = false;     // an enumeration shown as a set of flags
  std::string onChange{};   // command of the same object to call after an edit
  bool onChangePassesValue = false;
  bool onlyInPlayMode = false;
  std::map<std::string, std::string> extra{};  // anything else an editor wants
};

struct FieldInfo {
  std::string name;
  std::string expects;  // what a file must hold, for messages
  std::type_index valueType = typeid(void);  // the member's C++ type (an editor picks its widget)
  FieldAnnotations annotations;
  std::function<void(Object& self, const Value& v, FieldContext* ctx)> read;  // throws FieldError
  std::function<Value(const Object& self)> write;
};

struct PropertyInfo {
  std::string name;
  FieldAnnotations annotations;
  std::function<Value(const Object& self)> get;
  std::function<void(Object& self, const Value& v)> set;  // empty when read-only
};

// Extension point for the data layer.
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
  std::vector<FieldInfo> fields;  // declaration order
  std::vector<PropertyInfo> properties;
  std::shared_ptr<TypeExtra> extra;

  // These look in this type and its bases.
  const CommandInfo* FindCommand(const std::string& commandName) const;
  const FieldInfo* FindField(const std::string& fieldName) const;
  const PropertyInfo* FindProperty(const std::string& propertyName) const;
  // Base fields first.
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const PropertyInfo*> AllProperties() const;
  std::vector<const CommandInfo*> AllCommands() const;
  bool IsA(const TypeInfo& other) const;
  bool IsA(const std::string& otherName) const;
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
  // The registered type of a live object (by its TypeName()).
  static const TypeInfo* OfObject(const Object& o);
  // The object's first live component of that registered type, else of a type derived
  // from it (scene files and wired events name components by type).
  static Component* FindComponent(const GameObject& go, const std::string& typeName);
  static std::vector<const TypeInfo*> All();
  // Bases may register after derived types (folders register in any order); links are
  // resolved lazily.
  static void ResolveBases();
};

std::string ReflectedName(std::type_index type);
template <class T>
std::string ReflectedName() {
  return ReflectedName(std::type_index(typeid(T)));
}

namespace detail {
template <class A>
void ReadArgument(const Value& v, std::decay_t<A>& out, FieldContext* ctx) {
  using Arg = std::decay_t<A>;
  if (v.is_null()) {
    out = Arg{};
    return;
  }
  FieldCodec<Arg>::Read(v, out, ctx);
}
// Accepts any reference without resolving it (checking a wired constant).
struct AcceptAnyReference : FieldContext {
  void Resolve(const Value&, const RefRequest&) override {}
};
// A field into `info` (replacing one of the same name): out of line, as every
// registration calls it.
void AddField(TypeInfo& info, std::string_view name, std::string (*expects)(), std::type_index valueType, FieldAnnotations* annotations,
              std::function<void(Object&, const Value&, FieldContext*)> read, std::function<Value(const Object&)> write);
void AddCommand(TypeInfo& info, std::string_view name, bool takesArgument, std::function<void(Object&, const Value&)> invoke,
                std::function<void(const Value&)> checkArgument);
// Read-only when `set` is empty.
void AddProperty(TypeInfo& info, std::string_view name, FieldAnnotations* annotations, std::function<Value(const Object&)> get,
                 std::function<void(Object&, const Value&)> set);
inline std::string ShortNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
}  // namespace detail

// Fluent registration, in the class's .cpp:
//   static auto reg = engine::Register<Door>("Door", "Component")
//       .Field("speed", &Door::speed, {.label = "Velocidade"})
//       .Property("isOpen", &Door::isOpen, &Door::setOpen)
//       .Command("Open", &Door::Open);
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
  TypeBuilder& Command(std::string_view name, void (T::*method)()) {
    detail::AddCommand(*m_info, name, false, [method](Object& o, const Value&) { (static_cast<T&>(o).*method)(); }, {});
    return *this;
  }
  template <class A>
  TypeBuilder& Command(std::string_view name, void (T::*method)(A)) {
    using Arg = std::decay_t<A>;
    detail::AddCommand(*m_info, name, true,
                       [method](Object& o, const Value& v) {
                         Arg a{};
                         detail::ReadArgument<A>(v, a, nullptr);
                         (static_cast<T&>(o).*method)(a);
                       },
                       [](const Value& v) {
                         Arg a{};
                         detail::AcceptAnyReference any;
                         detail::ReadArgument<A>(v, a, &any);
                       });
    return *this;
  }
  TypeBuilder& Command(std::string_view name, std::function<void(T&, const Value&)> fn, bool takesArgument) {
    detail::AddCommand(*m_info, name, takesArgument, [fn](Object& o, const Value& v) { fn(static_cast<T&>(o), v); }, {});
    return *this;
  }

  // A serialised setting: files set it by name; its default is the constructor's value.
  // Hundreds of these run once at start: the call sites stay a few instructions (no
  // temporaries to build and destroy), the work is in one function per member type.
  template <class C, class M>
  TypeBuilder& Field(std::string_view name, M C::*member) {
    return MakeField(name, member, nullptr);
  }
  template <class C, class M>
  TypeBuilder& Field(std::string_view name, M C::*member, FieldAnnotations annotations) {
    return MakeField(name, member, &annotations);
  }
  // Limits the number field `name` (added before) to what can work: a file holding
  // anything else is refused with the allowed range named.
  TypeBuilder& Range(const std::string& name, double min, double max, bool minExclusive = false) {
    for (auto& f : m_info->fields)
      if (f.name == name) {
        auto read = f.read;
        f.read = [read, min, max, minExclusive](Object& o, const Value& v, FieldContext* ctx) {
          if (v.is_number()) {
            const double d = v.get<double>();
            if (!(minExclusive ? d > min : d >= min) || !(d <= max))
              throw FieldError("expected a number from " + detail::ShortNumber(min) + (minExclusive ? " (not included)" : "") + " to " +
                               detail::ShortNumber(max) + ", got " + detail::ShortNumber(d));
          }
          read(o, v, ctx);
        };
      }
    return *this;
  }

  // Get (and set) by name; a null setter makes it read-only.
  template <class C, class R, class S = std::nullptr_t>
  TypeBuilder& Property(std::string_view name, R (C::*getter)() const, S setter = nullptr) {
    return MakeProperty(name, getter, setter, nullptr);
  }
  template <class C, class R, class S>
  TypeBuilder& Property(std::string_view name, R (C::*getter)() const, S setter, FieldAnnotations annotations) {
    return MakeProperty(name, getter, setter, &annotations);
  }
  // Properties computed by a function.
  TypeBuilder& Property(std::string_view name, std::function<Value(const T&)> get, std::function<void(T&, const Value&)> set = {},
                        FieldAnnotations annotations = {}) {
    std::function<void(Object&, const Value&)> setter;
    if (set) setter = [set](Object& o, const Value& v) { set(static_cast<T&>(o), v); };
    detail::AddProperty(*m_info, name, &annotations, [get](const Object& o) { return get(static_cast<const T&>(o)); }, std::move(setter));
    return *this;
  }
  TypeInfo& info() { return *m_info; }

 private:
  template <class C, class R, class S>
  TypeBuilder& MakeProperty(std::string_view name, R (C::*getter)() const, S setter, FieldAnnotations* annotations) {
    static_assert(std::is_base_of_v<C, T>);
    using G = std::decay_t<R>;
    std::function<void(Object&, const Value&)> set;
    if constexpr (!std::is_same_v<S, std::nullptr_t>) set = MakeSetter(setter);
    detail::AddProperty(*m_info, name, annotations, [getter](const Object& o) { return FieldCodec<G>::Write((static_cast<const T&>(o).*getter)()); },
                        std::move(set));
    return *this;
  }
  template <class C, class A>
  static std::function<void(Object&, const Value&)> MakeSetter(void (C::*setter)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    return [setter](Object& o, const Value& v) {
      std::decay_t<A> a{};
      FieldCodec<std::decay_t<A>>::Read(v, a, nullptr);
      (static_cast<T&>(o).*setter)(a);
    };
  }
  template <class C, class M>
  TypeBuilder& MakeField(std::string_view name, M C::*member, FieldAnnotations* annotations) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base");
    detail::AddField(*m_info, name, &FieldCodec<M>::Expect, typeid(M), annotations,
                     [member](Object& o, const Value& v, FieldContext* ctx) { FieldCodec<M>::Read(v, static_cast<T&>(o).*member, ctx); },
                     [member](const Object& o) { return FieldCodec<M>::Write(static_cast<const T&>(o).*member); });
    return *this;
  }
  TypeInfo* m_info;
};

template <class T>
TypeBuilder<T> Register(const std::string& name, const std::string& baseName) {
  return TypeBuilder<T>(name, baseName);
}

}  // namespace engine
