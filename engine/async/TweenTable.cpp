// The key/value front end of the tweens: callers that pass their arguments as a table.
#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "engine/async/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, hence the cast through unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A refusal: the message names the key at fault.
struct TableError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Typed access to the arguments by lower-case key. It stores pointers to the caller's values, so
// the arguments must outlive it. An absent key gives the fallback, while a key of the wrong type
// throws a TableError.
class Table {
 public:
  Table(const Value& args) {
    // Of two keys that differ only in case, the one visited later replaces the other.
    for (auto it = args.begin(); it != args.end(); ++it) m_values[Lower(it.key())] = &it.value();
  }
  const Value* Get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : it->second;
  }
  bool Has(const std::string& key) const { return Get(key) != nullptr; }
  void CheckKeys(const std::set<std::string>& allowed) const {
    for (const auto& [k, v] : m_values)
      if (!allowed.count(k)) throw TableError("unknown key '" + k + "'");
  }
  float Float(const std::string& key, float fallback) const {
    const Value* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) throw TableError("'" + key + "' must be a number, got " + DescribeJson(*v));
    return v->get<float>();
  }
  int Int(const std::string& key, int fallback) const {
    const Value* v = Get(key);
    if (!v) return fallback;
    // A number written as 3.0 is refused too, because it is stored as floating point.
    if (!v->is_number_integer()) throw TableError("'" + key + "' must be a whole number, got " + DescribeJson(*v));
    return v->get<int>();
  }
  bool Bool(const std::string& key, bool fallback) const {
    const Value* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw TableError("'" + key + "' must be true or false, got " + DescribeJson(*v));
    return v->get<bool>();
  }
  std::string Text(const std::string& key, const std::string& fallback) const {
    const Value* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) throw TableError("'" + key + "' must be text, got " + DescribeJson(*v));
    return v->get<std::string>();
  }
  static Vec3 ToVec3(const Value& v, const std::string& key) {
    if (v.is_object()) {
      // Axes left out stay 0, so {"y": 2} reads as (0, 2, 0).
      Vec3 out(0.f);
      const char* names[3] = {"x", "y", "z"};
      for (int i = 0; i < 3; ++i)
        if (v.contains(names[i])) {
          if (!v[names[i]].is_number()) throw TableError("'" + key + "." + names[i] + "' must be a number");
          out[i] = v[names[i]].get<float>();
        }
      return out;
    }
    Vec3 out(0.f);
    try {
      ReadFloats(v, &out[0], 3, false);
    } catch (const FieldError& e) {
      // Rethrown as a TableError because that is the one type FromTable catches and logs.
      throw TableError("'" + key + "': " + e.what());
    }
    return out;
  }
  // The key must be present, since the pointer is dereferenced unchecked; callers test Has first.
  Vec3 Vector(const std::string& key) const { return ToVec3(*Get(key), key); }
  // x / y / z keys: which were given (bit mask) and their values.
  int Axes(Vec3& out) const {
    int mask = 0;
    const char* names[3] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i)
      if (Has(names[i])) {
        // Axes that are not given keep what the caller put in `out`; ScaleTo relies on this by
        // passing the current scale. With x and z given, the mask is 1 | 4 = 5.
        out[i] = Float(names[i], 0);
        mask |= 1 << i;
      }
    return mask;
  }

 private:
  std::map<std::string, const Value*> m_values;
};

// Keys accepted for every kind. There is no onupdateparams, because an onupdate command receives
// the current value as its argument.
const std::set<std::string>& CommonKeys() {
  static const std::set<std::string> keys = {"time", "delay", "easetype", "looptype", "loops", "ignoretimescale",
                                             "oncomplete", "oncompletetarget", "oncompleteparams", "onstart",
                                             "onstarttarget", "onstartparams", "onupdate", "onupdatetarget", "name"};
  return keys;
}

// Extends a copy of the common keys with those of one kind. The kind must already be in lower
// case, and an unknown one is refused here, before FromTable chooses a branch.
std::set<std::string> KeysOf(const std::string& kind) {
  std::set<std::string> k = CommonKeys();
  auto add = [&](std::initializer_list<const char*> more) {
    for (const char* m : more) k.insert(m);
  };
  if (kind == "moveto") add({"position", "path", "x", "y", "z", "islocal", "speed", "resolution", "pathmode", "orienttopath"});
  else if (kind == "moveby" || kind == "moveadd") add({"amount", "x", "y", "z", "islocal", "speed"});
  else if (kind == "scaleto") add({"scale", "x", "y", "z"});
  else if (kind == "punchscale") add({"amount", "x", "y", "z", "vibrato", "elasticity"});
  else if (kind == "valueto") add({"from", "to"});
  else if (kind == "colorto") add({"color", "r", "g", "b", "a"});
  else if (kind == "fadeto") add({"alpha", "amount"});
  else throw TableError("unknown tween kind");
  return k;
}

// A command on a component of `holder`, found now and called later by name.
struct CommandCall {
  Handle<Component> component;
  std::string command;
  Value argument;
  void operator()() const {
    Component* c = component.get();
    // The component may be destroyed while the tween runs; the call then does nothing.
    if (!c) return;
    const TypeInfo* t = TypeRegistry::OfObject(*c);
    const CommandInfo* cmd = t ? t->FindCommand(command) : nullptr;
    if (cmd) cmd->invoke(*c, argument);
  }
};

CommandCall FindCommand(GameObject* holder, const std::string& command, const std::string& key) {
  // The first component in order whose type has the command wins. A missing command is reported
  // when the tween is requested, not when the callback would fire.
  for (const auto& c : holder->components()) {
    const TypeInfo* t = TypeRegistry::OfObject(*c);
    if (t && t->FindCommand(command)) return CommandCall{Handle<Component>(c.get()), command, Value()};
  }
  throw TableError("'" + key + "': no component of " + holder->Path() + " has a command '" + command + "'");
}

// The callback named by `key`: a function in `callbacks`, or a command (text) on the
// target or on "<key>target".
std::function<void(const Value&)> Callback(const Table& table, const std::string& key, GameObject* target,
                                           const TweenCallbacks& callbacks) {
  auto fn = callbacks.find(key);
  // Giving both would leave it unclear which one runs, so the table is refused rather than one
  // being preferred.
  if (fn != callbacks.end() && table.Has(key)) throw TableError("'" + key + "' is given both as a callback and in the table");
  if (fn != callbacks.end()) return fn->second;
  // An empty function tells FromTable to set no callback.
  if (!table.Has(key)) return {};
  const std::string command = table.Text(key, "");
  GameObject* holder = target;
  if (table.Has(key + "target")) {
    const std::string path = table.Text(key + "target", "");
    holder = Find(path);
    if (!holder) throw TableError("'" + key + "target': no object at '" + path + "'");
  }
  CommandCall call = FindCommand(holder, command, key);
  const bool passesValue = key == "onupdate";
  // Copied into the call, because the argument table need not exist any more when the callback
  // fires.
  if (const Value* params = table.Get(key + "params")) call.argument = *params;
  // Mutable because onupdate overwrites the stored argument with each new value, while the other
  // callbacks ignore `v` and keep their params.
  return [call, passesValue](const Value& v) mutable {
    if (passesValue) call.argument = v;
    call();
  };
}

// Reads and writes the "color" property (or field) of the first component that has one.
struct ColorAccess {
  Handle<Component> component;
  std::function<Color()> get;
  std::function<void(const Color&)> set;
};
ColorAccess FindColor(GameObject* target) {
  for (const auto& c : target->components()) {
    const TypeInfo* t = TypeRegistry::OfObject(*c);
    if (!t) continue;
    Handle<Component> h(c.get());
    auto toColor = [](const Value& v) {
      Color out(1.f);
      ReadFloats(v, &out[0], 4, true);
      return out;
    };
    // A property without a setter is passed over, and the search goes on to a field of that name
    // and then to later components. The lambdas hold the handle, so after the component's
    // destruction reads give a default and writes do nothing. They also keep the PropertyInfo
    // pointer, which must stay valid as long as the tween.
    if (const PropertyInfo* p = t->FindProperty("color"); p && p->set) {
      return ColorAccess{h, [h, p, toColor] { return h ? toColor(p->get(*h.get())) : Color(1.f); },
                         [h, p](const Color& col) {
                           if (h) p->set(*h.get(), FieldCodec<Color>::Write(col));
                         }};
    }
    if (const FieldInfo* f = t->FindField("color")) {
      // Here write turns the field into a Value and read loads the field from one, so the getter
      // uses write and the setter uses read.
      return ColorAccess{h, [h, f, toColor] { return h ? toColor(f->write(*h.get())) : Color(1.f); },
                         [h, f](const Color& col) {
                           if (h) f->read(*h.get(), FieldCodec<Color>::Write(col), nullptr);
                         }};
    }
  }
  throw TableError("no component of the object has a colour");
}

// The two overloads let number and vector ValueTo tweens store their progress in the same Value.
Value ToValue(float v) { return v; }
Value ToValue(const Vec3& v) { return FieldCodec<Vec3>::Write(v); }

}  // namespace

// Turns a table into a call of one typed front-end method and then applies the shared settings.
// Bad input anywhere inside throws a TableError, which the catch at the end logs with the kind and
// object before giving an empty handle.
Tween Tween::FromTable(GameObject* target, const std::string& kindName, const Value& args, const TweenCallbacks& callbacks) {
  const std::string where = "Tween " + kindName + (target ? " on " + target->Path() : "");
  try {
    if (!target) throw TableError("no target object");
    if (!args.is_object()) throw TableError("the arguments must be a table of keys, got " + DescribeJson(args));
    TweenCallbacks byKey;  // keys in lower case, like the table's
    for (const auto& [key, fn] : callbacks) {
      const std::string k = Lower(key);
      if (k != "oncomplete" && k != "onstart" && k != "onupdate")
        throw TableError("unknown callback '" + key + "' (oncomplete, onstart or onupdate)");
      // Lower-cased so that Callback can find it under the same spelling as the table's keys.
      byKey[k] = fn;
    }
    const std::string kind = Lower(kindName);
    const Table table(args);
    // Refuses misspelt keys before anything is read; otherwise "tme" would silently leave the time
    // at its default of 1.
    table.CheckKeys(KeysOf(kind));

    const float time = table.Float("time", 1);
    // Zero is allowed: the tween then completes on the first tick after its delay.
    if (time < 0) throw TableError("'time' must not be negative");
    const float delay = table.Float("delay", 0);
    Ease ease = Ease::OutExpo;
    if (table.Has("easetype")) {
      const std::string name = table.Text("easetype", "");
      if (!Easing::Parse(name, ease)) throw TableError("'easetype': unknown easing curve '" + name + "'");
    } else if (kind == "punchscale") {
      // Applies just when no easetype is given; an explicit curve wins for a punch too.
      ease = Ease::Linear;
    }
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    if (table.Has("looptype")) {
      const std::string lt = Lower(table.Text("looptype", ""));
      if (lt == "loop" || lt == "restart")
        loops = -1;
      else if (lt == "pingpong" || lt == "yoyo") {
        // Endless unless "loops" below gives a count.
        loops = -1;
        loopType = LoopType::PingPong;
      } else if (lt != "none")
        throw TableError("'looptype' must be none, loop or pingpong, got '" + lt + "'");
    }
    // An explicit count overrides the one implied by looptype: pingpong with loops 2 goes out and
    // back once, and loops 3 without a looptype restarts for three cycles.
    loops = table.Int("loops", loops);
    // Resolved before the tween is made, so a wrong command or object path is refused without
    // starting anything.
    std::function<void(const Value&)> onComplete = Callback(table, "oncomplete", target, byKey);
    std::function<void(const Value&)> onStart = Callback(table, "onstart", target, byKey);
    std::function<void(const Value&)> onUpdate = Callback(table, "onupdate", target, byKey);

    Transform* tr = target->transform();
    const bool local = table.Bool("islocal", false);
    Tween tw;
    // For ValueTo the update callback gets the current value.
    auto current = std::make_shared<Value>();
    if (kind == "moveto") {
      // When several are given, path takes precedence over position, and position over the single
      // axes.
      if (table.Has("path")) {
        const Value& p = *table.Get("path");
        if (!p.is_array() || p.empty()) throw TableError("'path' must be a list of positions");
        std::vector<Vec3> points;
        // The index goes into the key, so an error names the exact element, such as path[2].
        for (size_t i = 0; i < p.size(); ++i) points.push_back(Table::ToVec3(p[i], "path[" + std::to_string(i) + "]"));
        PathOptions o;
        o.local = local;
        o.resolution = table.Int("resolution", 10);
        o.orientToPath = table.Bool("orienttopath", false);
        const std::string mode = Lower(table.Text("pathmode", "full3d"));
        if (mode == "full3d") o.mode = PathMode::Full3D;
        else if (mode == "topdown2d") o.mode = PathMode::TopDown2D;
        else if (mode == "sideways2d") o.mode = PathMode::Sideways2D;
        else throw TableError("'pathmode' must be Full3D, TopDown2D or Sideways2D");
        tw = MovePath(tr, std::move(points), time, o);
      } else if (table.Has("position")) {
        const Vec3 to = table.Vector("position");
        // With a speed the duration follows from the distance, and "time" is not used.
        tw = table.Has("speed") ? MoveAtSpeed(tr, to, table.Float("speed", 1), local) : (local ? LocalMoveTo(tr, to, time) : MoveTo(tr, to, time));
      } else {
        Vec3 to(0.f);
        const int axes = table.Axes(to);
        // The mask, not the values, tells whether an axis was given, so {"x": 0} is a valid move
        // to 0 that leaves y and z free.
        if (!axes) throw TableError("MoveTo needs 'position', 'path' or one of 'x', 'y', 'z'");
        tw = MoveAxesTo(tr, axes, to, time, local);
      }
    } else if (kind == "moveby" || kind == "moveadd") {
      Vec3 amount(0.f);
      if (table.Has("amount"))
        amount = table.Vector("amount");
      else if (!table.Axes(amount))
        throw TableError("MoveBy needs 'amount' or one of 'x', 'y', 'z'");
      tw = MoveBy(tr, amount, time, local);
    } else if (kind == "scaleto") {
      // Axes that are not given keep the scale of this moment, not of the end of the delay: from
      // (1, 1, 1), {"y": 2} gives (1, 2, 1).
      Vec3 to = tr->localScale();
      if (table.Has("scale"))
        to = table.Vector("scale");
      else if (!table.Axes(to))
        throw TableError("ScaleTo needs 'scale' or one of 'x', 'y', 'z'");
      tw = ScaleTo(tr, to, time);
    } else if (kind == "punchscale") {
      // Axes left out stay 0 and so are not punched.
      Vec3 amount(0.f);
      if (table.Has("amount"))
        amount = table.Vector("amount");
      else if (!table.Axes(amount))
        throw TableError("PunchScale needs 'amount' or one of 'x', 'y', 'z'");
      tw = PunchScale(tr, amount, time, table.Int("vibrato", 10), table.Float("elasticity", 1));
    } else if (kind == "valueto") {
      if (!table.Has("from") || !table.Has("to")) throw TableError("ValueTo needs 'from' and 'to'");
      const Value& from = *table.Get("from");
      // The type of "from" selects the number or the vector form; after a number, a "to" that is
      // not a number is refused. The target is passed as owner, so its destruction ends the tween.
      if (from.is_number()) {
        tw = ValueTo(table.Float("from", 0), table.Float("to", 0), time, [current](float v) { *current = ToValue(v); }, target);
      } else {
        tw = ValueTo(table.Vector("from"), table.Vector("to"), time, [current](const Vec3& v) { *current = ToValue(v); }, target);
      }
    } else if (kind == "colorto" || kind == "fadeto") {
      ColorAccess access = FindColor(target);
      if (kind == "colorto") {
        Color to(1.f);
        if (table.Has("color")) {
          try {
            ReadFloats(*table.Get("color"), &to[0], 4, true);
          } catch (const FieldError& e) {
            throw TableError(std::string("'color': ") + e.what());
          }
        } else {
          // Channels that are not given keep their current value: from (1, 0, 0, 1), {"a": 0}
          // gives (1, 0, 0, 0).
          to = access.get();
          const char* names[4] = {"r", "g", "b", "a"};
          bool any = false;
          for (int i = 0; i < 4; ++i)
            if (table.Has(names[i])) {
              to[i] = table.Float(names[i], 0);
              any = true;
            }
          if (!any) throw TableError("ColorTo needs 'color' or one of 'r', 'g', 'b', 'a'");
        }
        // The component that holds the colour is the owner here, not the game object.
        tw = ColorTo(access.component.get(), access.get, access.set, to, time);
      } else {
        if (!table.Has("alpha") && !table.Has("amount")) throw TableError("FadeTo needs 'alpha'");
        // "amount" is an alternative spelling, read only when "alpha" is absent.
        const float alpha = table.Has("alpha") ? table.Float("alpha", 0) : table.Float("amount", 0);
        tw = FadeTo(access.component.get(), access.get, access.set, alpha, time);
      }
    }
    // The front end may refuse a tween itself; the empty handle is passed on without settings.
    if (!tw.valid()) return tw;
    tw.SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUnscaled(table.Bool("ignoretimescale", false));
    // Start and completion pass a null Value; a command set up by Callback ignores it and uses its
    // stored params instead.
    if (onStart) tw.OnStart([onStart] { onStart(Value()); });
    // Captures the shared pointer rather than the value, so each call reads what the setter last
    // stored.
    if (onUpdate) tw.OnUpdate([onUpdate, current] { onUpdate(*current); });
    if (onComplete) tw.OnComplete([onComplete] { onComplete(Value()); });
    return tw;
  } catch (const TableError& e) {
    Log::Error(where + ": " + e.what(), target);
    return Tween();
  }
}

}  // namespace engine
