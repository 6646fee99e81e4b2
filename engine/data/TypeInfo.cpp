/*
 * Keeps process-wide tables of reflected types and enumerations, and converts JSON values to
 * numbers, enumerations and references and back. Registration fills one record per name through
 * Add and the detail helpers; a base is stored as a name and becomes a pointer at the first lookup
 * after a change, so code that walks a chain calls ResolveBases first. Walks go from the derived
 * type towards its base, which makes the nearest registration of a name win. A failed registry
 * lookup gives null, while JSON that does not fit throws FieldError. The tables take no lock, and
 * even a lookup may write to them while links are stale, so threads must not overlap here.
 */
#include "engine/data/TypeInfo.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/NamedMethods.h"
#include "engine/core/Runtime.h"
#include "engine/core/FloatText.h"

namespace engine {

namespace {
// Process-wide, not per run: code metadata, filled once by explicit registration
// (app::RegisterAllTypes) and the same for every runtime the process makes.
struct TypeTable {
  // Owns the records. Each sits behind its own pointer, so its address survives later insertions,
  // and byType and the base links can point straight at it.
  std::map<std::string, std::unique_ptr<TypeInfo>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
  // Bases are kept as text because the base may not be registered yet when its derived type is.
  std::map<std::string, std::string> baseNames;
  bool dirty = true;
};
// The table is built on the first call, so registrations that run as static initialisers in other
// source files can use it whatever order they run in.
TypeTable& ProcessTypes() {
  static TypeTable table;
  return table;
}
}  // namespace

void detail::AddField(TypeInfo& info, std::string_view name, std::string (*expects)(), std::type_index valueType, FieldAnnotations* annotations,
                      std::function<void(Object&, const Value&, FieldContext*)> read, std::function<Value(const Object&)> write) {
  FieldInfo f;
  f.name = name;
  f.expects = expects();
  f.valueType = valueType;
  if (annotations) f.annotations = std::move(*annotations);
  f.read = std::move(read);
  f.write = std::move(write);
  // Registering a name again on the same type swaps the record in place, so the field keeps its
  // position in declaration order. Bases are not searched here; AllFields does the hiding between
  // types.
  for (auto& existing : info.fields)
    if (existing.name == f.name) {
      existing = std::move(f);
      return;
    }
  info.fields.push_back(std::move(f));
}

// A second command of the same name on this type overwrites the first. checkArgument may be empty,
// as TypeBuilder leaves it for commands without an argument, so test it before calling.
void detail::AddCommand(TypeInfo& info, std::string_view name, bool takesArgument, std::function<void(Object&, const Value&)> invoke,
                        std::function<void(const Value&)> checkArgument) {
  std::string key(name);
  info.commands[key] = CommandInfo{key, takesArgument, std::move(invoke), std::move(checkArgument)};
}

void detail::AddProperty(TypeInfo& info, std::string_view name, FieldAnnotations* annotations, std::function<Value(const Object&)> get,
                         std::function<void(Object&, const Value&)> set) {
  PropertyInfo p;
  p.name = name;
  if (annotations) p.annotations = std::move(*annotations);
  p.get = std::move(get);
  p.set = std::move(set);
  // A missing setter overrides whatever the annotations said, so an editor does not offer to
  // change a value that cannot be stored.
  if (!p.set) p.annotations.readOnly = true;
  info.properties.push_back(std::move(p));
}

// Adding a known name reuses its record, so pointers handed out before stay valid and the fields
// and commands already there are kept.
TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type, const std::string& baseName) {
  auto& r = ProcessTypes();
  auto& slot = r.byName[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  slot->type = type;
  r.byType[type] = slot.get();
  r.baseNames[name] = baseName;
  r.dirty = true;
  return *slot;
}

// Rebuilds the base links in one pass, and returns at once when nothing was added since the last
// pass. A base name that is empty or not registered leaves the link null, which simply ends the
// chain there.
void TypeRegistry::ResolveBases() {
  auto& r = ProcessTypes();
  if (!r.dirty) return;
  for (auto& [name, info] : r.byName) {
    auto b = r.baseNames.find(name);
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
  auto& r = ProcessTypes();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  ResolveBases();
  auto& r = ProcessTypes();
  auto it = r.byType.find(type);
  return it == r.byType.end() ? nullptr : it->second;
}

// typeid on a reference gives the object's real class. The TypeName() lookup covers a class that
// is not registered itself but reports a registered name.
const TypeInfo* TypeRegistry::OfObject(const Object& o) {
  if (const TypeInfo* t = Find(std::type_index(typeid(o)))) return t;
  return Find(o.TypeName());
}

Component* TypeRegistry::FindComponent(const GameObject& go, const std::string& typeName) {
  for (Component* c : go.GetComponents<Component>())
    if (c->TypeName() == typeName) return c;
  // Runs only after no component matched exactly, so an exact type beats a derived one that comes
  // earlier. With components SlidingDoor (derived from Door) then Door, asking for "Door" returns
  // the second.
  for (Component* c : go.GetComponents<Component>()) {
    const TypeInfo* t = OfObject(*c);
    if (t && t->IsA(typeName)) return c;
  }
  return nullptr;
}

// Falls through from types to enumerations to GameObject. The last resort is the compiler's own
// name for the type, which varies by platform, so the result suits messages and not stored data.
std::string ReflectedName(std::type_index type) {
  if (const TypeInfo* t = TypeRegistry::Find(type)) return t->name;
  if (const EnumInfo* e = EnumRegistry::Find(type)) return e->name;
  if (type == std::type_index(typeid(GameObject))) return "GameObject";
  return type.name();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  ResolveBases();
  std::vector<const TypeInfo*> out;
  for (auto& [n, i] : ProcessTypes().byName) out.push_back(i.get());
  return out;
}

const CommandInfo* TypeInfo::FindCommand(const std::string& commandName) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->commands.find(commandName);
    if (it != t->commands.end()) return &it->second;
  }
  return nullptr;
}

// The result points into a vector, so adding another field to the type that holds it may leave the
// pointer dangling. Keep such pointers only once registration is over.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == fieldName) return &f;
  return nullptr;
}

const PropertyInfo* TypeInfo::FindProperty(const std::string& propertyName) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& p : t->properties)
      if (p.name == propertyName) return &p;
  return nullptr;
}

// Gathers the chain from derived to base, then walks it backwards to put base fields first. If a
// base has a and b, and the derived type has b and c, the result is a, then the derived b, then c.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  TypeRegistry::ResolveBases();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) {
      // A derived type may register a field again under the same name: it wins.
      bool hidden = false;
      // Looks only at types more derived than the one being listed, so a field is never hidden by
      // its own entry.
      for (const TypeInfo* d = this; d != *it; d = d->base)
        for (auto& g : d->fields) hidden = hidden || g.name == f.name;
      if (!hidden) out.push_back(&f);
    }
  return out;
}

std::vector<const PropertyInfo*> TypeInfo::AllProperties() const {
  TypeRegistry::ResolveBases();
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const PropertyInfo*> out;
  // A property is listed only when a lookup by its name lands on that same record, so one
  // redefined in a derived type appears once, at the derived type's place.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& p : (*it)->properties)
      if (FindProperty(p.name) == &p) out.push_back(&p);
  return out;
}

std::vector<const CommandInfo*> TypeInfo::AllCommands() const {
  TypeRegistry::ResolveBases();
  // emplace leaves an existing key alone, so the derived command stays when a base has the same
  // name. The map also makes the result alphabetical, unlike the base-first order of fields.
  std::map<std::string, const CommandInfo*> byName;
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& [n, c] : t->commands) byName.emplace(n, &c);  // nearest type first
  std::vector<const CommandInfo*> out;
  for (auto& [n, c] : byName) out.push_back(c);
  return out;
}

bool TypeInfo::IsA(const std::string& otherName) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base)
    if (t->name == otherName) return true;
  return false;
}

// Comparing addresses is enough because the registry keeps a single record per name. A type counts
// as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
  TypeRegistry::ResolveBases();
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// ---------------------------------------------------------------- enumerations

namespace {
// Process-wide for the same reason as the type table: registered once, read by every run.
struct EnumTable {
  std::map<std::string, std::unique_ptr<EnumInfo>> byName;
  std::unordered_map<std::type_index, EnumInfo*> byType;
};
EnumTable& ProcessEnums() {
  static EnumTable table;
  return table;
}
// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
// Not owned. While it is null, the handle and resource codecs throw FieldError when given a
// non-null reference and no context.
FieldContext* g_immediate = nullptr;
}  // namespace

EnumInfo& EnumRegistry::Add(const std::string& name, std::type_index type, std::vector<std::pair<std::string, long long>> values) {
  auto& slot = ProcessEnums().byName[name];
  if (!slot) slot = std::make_unique<EnumInfo>();
  slot->name = name;
  slot->type = type;
  slot->values = std::move(values);
  ProcessEnums().byType[type] = slot.get();
  return *slot;
}
const EnumInfo* EnumRegistry::Find(const std::string& name) {
  auto it = ProcessEnums().byName.find(name);
  return it == ProcessEnums().byName.end() ? nullptr : it->second.get();
}
const EnumInfo* EnumRegistry::Find(std::type_index type) {
  auto it = ProcessEnums().byType.find(type);
  return it == ProcessEnums().byType.end() ? nullptr : it->second;
}

// The exact pass comes first so names that differ only in case stay distinct: with up = 0 and Up =
// 1, "Up" gives 1, while "UP" falls to the second pass and gives 0. On failure `out` is left
// untouched.
bool EnumInfo::Parse(const std::string& text, long long& out) const {
  for (auto& [n, v] : values)
    if (n == text) {
      out = v;
      return true;
    }
  const std::string lower = Lower(text);
  for (auto& [n, v] : values)
    if (Lower(n) == lower) {
      out = v;
      return true;
    }
  return false;
}

// When several names share a value, the one registered first is returned. The pointer aims into
// `values` and lasts until the enumeration is registered again.
const std::string* EnumInfo::NameOf(long long value) const {
  for (auto& [n, v] : values)
    if (v == value) return &n;
  return nullptr;
}

long long ReadEnumValue(const Value& v, std::type_index type) {
  const EnumInfo* info = EnumRegistry::Find(type);
  const std::string what = info ? info->name : std::string("enumeration");
  auto names = [&] {
    std::string s;
    if (info)
      for (auto& [n, x] : info->values) s += (s.empty() ? "" : ", ") + n;
    return s;
  };
  // An integer is taken as it is, without being matched against the names. It is also the only
  // form an unregistered enumeration accepts.
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_string() && info) {
    long long out = 0;
    if (info->Parse(v.get<std::string>(), out)) return out;
    throw FieldError("unknown " + what + " name " + DescribeJson(v) + " (one of: " + names() + ")");
  }
  if (v.is_array() && info) {  // flags
    long long out = 0;
    // Each element goes through the same reading, so names and numbers can be mixed. With A = 1
    // and C = 4, ["A", "C"] gives 0 | 1 | 4 = 5; an empty list gives 0.
    for (auto& e : v) out |= ReadEnumValue(e, type);
    return out;
  }
  throw FieldError("expected a " + what + (info ? " name (one of: " + names() + ")" : " number") + ", got " + DescribeJson(v));
}

// A value without a name of its own, such as the combined flags 5, is written as a number, which
// ReadEnumValue accepts back.
Value WriteEnumValue(long long value, std::type_index type) {
  const EnumInfo* info = EnumRegistry::Find(type);
  const std::string* n = info ? info->NameOf(value) : nullptr;
  return n ? Value(*n) : Value(value);
}

// ---------------------------------------------------------------- values

std::string DescribeJson(const Value& v) {
  // The replace handler substitutes invalid UTF-8. The default one would throw, and the JSON error
  // would then take the place of the message being built.
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // 57 characters plus the three dots keep the text at 60.
  if (s.size() > 60) s = s.substr(0, 57) + "...";
  return s;
}

Value FloatToJson(float f) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(f)) return Value();
  // The shortest text that reads back to the same float, kept as the double it reads as
  // (so 0.1f is written "0.1", not 0.10000000149011612).
  char buf[engine::FloatText::kMaxChars + 1];
  *engine::FloatText::WriteJson(buf, f) = '\0';
  // strtod needs the terminator written just above, for which the buffer has its one extra
  // character.
  const double d = std::strtod(buf, nullptr);
  // If the text does not read back to the same float, for instance when the locale uses another
  // decimal separator, the float is widened instead, which is exact but prints longer.
  return static_cast<float>(d) == f ? Value(d) : Value(static_cast<double>(f));
}

// `out` must have room for n floats, and for four when `colour` is set, since the text form always
// fills four. Numbers are stored as they are checked, so a throw part-way through a list leaves
// the earlier ones changed.
void ReadFloats(const Value& v, float* out, int n, bool colour) {
  const char* names[] = {"[x, y]", "[x, y, z]", "[x, y, z, w]"};
  const std::string expect = colour ? "a colour [r, g, b(, a)] or \"#rrggbb(aa)\"" : names[std::clamp(n - 2, 0, 2)];
  if (colour && v.is_string()) {
    const std::string s = v.get<std::string>();
    // The digits are checked first because stoi would accept signs and spaces, and throws its own
    // exception types instead of FieldError.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if (!ok) throw FieldError("expected " + expect + ", got " + DescribeJson(v));
    // Channel i starts at character 1 + 2i. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and
    // 0; alpha would start at index 7, past the end of the 7 characters, so it stays 1.
    for (int i = 0; i < 4; ++i) {
      out[i] = 1.f;
      if (1 + i * 2 < static_cast<int>(s.size())) out[i] = static_cast<float>(std::stoi(s.substr(1 + i * 2, 2), nullptr, 16)) / 255.f;
    }
    return;
  }
  const bool sizeOk = v.is_array() && (static_cast<int>(v.size()) == n || (colour && v.size() == 3));
  if (!sizeOk) throw FieldError("expected " + expect + ", got " + DescribeJson(v));
  for (int i = 0; i < n; ++i) {
    // Reached only by a colour given as three numbers, as the size check refuses other short
    // lists.
    if (i >= static_cast<int>(v.size())) {
      out[i] = 1.f;  // alpha
      continue;
    }
    if (!v[i].is_number()) throw FieldError("expected " + expect + ", got " + DescribeJson(v));
    const double d = v[i].get<double>();
    // Tests the value after narrowing: 1e39 is finite as a double but too large for a float.
    if (!std::isfinite(static_cast<float>(d))) throw FieldError("number " + DescribeJson(v[i]) + " is out of range");
    out[i] = static_cast<float>(d);
  }
}

FieldContext* FieldContext::Immediate() { return g_immediate; }
// Stores the pointer without taking ownership, so the context must outlive its use or be replaced,
// with null if need be, before it is destroyed.
void FieldContext::SetImmediate(FieldContext* context) { g_immediate = context; }

Value DescribeReference(const Object* target) {
  if (!target) return Value();
  const GameObject* go = dynamic_cast<const GameObject*>(target);
  const Component* comp = dynamic_cast<const Component*>(target);
  // A component is described through its owner's path, with its type added below.
  if (comp) go = comp->gameObject();
  if (!go) return target->Path();  // a resource: its name
  Value out;
  // Asks Exists() first so that Get() is not called without a runtime; references are then written
  // as paths.
  const bool dormant = Runtime::Exists() && go->scene() == Runtime::Get().dormantScene();
  // Only a dormant root is named as a template. A Door component on dormant root Gate gives
  // {"$template": "Gate", "type": "Door"}; an object deeper in that tree is written by path.
  if (dormant && !go->transform()->parent())
    out["$template"] = go->name;
  else
    out["$ref"] = go->Path();
  // A transform is named by its object alone: files refuse "Transform" as a type.
  if (comp && comp != go->transform()) out["type"] = comp->TypeName();
  return out;
}

namespace {
// Named-method timers call the commands registered here.
class RegisteredCommands final : public NamedMethods {
 public:
  bool Has(const Component& c, const std::string& method) const override { return Find(c, method) != nullptr; }
  // Does nothing when the name is not a registered command. The null value makes a command with a
  // typed parameter receive that type's default, as ReadArgument turns null into Arg{}.
  void Call(Component& c, const std::string& method) const override {
    if (const CommandInfo* cmd = Find(c, method)) cmd->invoke(c, Value());
  }

 private:
  // Goes by the component's TypeName(), and FindCommand then searches its bases too, so inherited
  // commands can be called by name.
  static const CommandInfo* Find(const Component& c, const std::string& method) {
    const TypeInfo* info = TypeRegistry::Find(c.TypeName());
    return info ? info->FindCommand(method) : nullptr;
  }
};
const RegisteredCommands g_commands;
}  // namespace

// Passes the address of a static object without state, so the pointer stays valid while the
// program runs and nobody has to free it.
void RegisterTypeInfoTypes() { NamedMethods::Set(&g_commands); }

}  // namespace engine
