/*
 * Reads a timeline of input events from JSON and replays it into an InputState. Load opens the
 * file and hands the document to Parse, which checks each event, turns it into one or two entries
 * and sorts them by frame. Attach starts a playback on its own copy of those entries, and Feed
 * injects the ones that have come due. A timeline must be loaded before Attach, since loading
 * later does not change a playback already started. One bad event rejects the whole document.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/Runtime.h"
#include "engine/data/JsonFile.h"
#include "engine/input/InputState.h"

namespace engine {

namespace {

// Thrown by ParseEntry and its helpers with only the field problem; Parse catches it and puts the
// source, event index and type in front.
struct EntryError {
  std::string message;
};

// Lists the fields an entry may carry besides "frame" and "type", which every entry needs and
// ParseEntry checks separately.
struct TypeSpec {
  InputScript::Entry::Kind kind;
  std::set<std::string> required, optional;
};

// "keyPress" and "click" map to the kind of their press; ParseEntry adds the matching release. A
// new type needs a row here, and a new kind also needs a case in Feed.
const std::map<std::string, TypeSpec>& Types() {
  using E = InputScript::Entry;
  static const std::map<std::string, TypeSpec> t = {
      {"keyDown", {E::KeyDown, {"key"}, {}}},
      {"keyUp", {E::KeyUp, {"key"}, {}}},
      {"keyPress", {E::KeyDown, {"key"}, {"hold"}}},
      {"mouseMove", {E::MouseMove, {"x", "y"}, {}}},
      {"mouseDown", {E::MouseDown, {}, {"button", "x", "y"}}},
      {"mouseUp", {E::MouseUp, {}, {"button", "x", "y"}}},
      {"click", {E::MouseDown, {"x", "y"}, {"button", "hold"}}},
      {"pointerDown", {E::PointerDown, {"x", "y"}, {"finger"}}},
      {"pointerMove", {E::PointerMove, {"x", "y"}, {"finger"}}},
      {"pointerUp", {E::PointerUp, {}, {"finger", "x", "y"}}},
      {"pointerCancel", {E::PointerCancel, {}, {"finger"}}},
      {"acceleration", {E::Acceleration, {"x", "y", "z"}, {}}},
      {"axis", {E::Axis, {"axis", "value"}, {}}},
  };
  return t;
}

// The field must exist, because operator[] on a const JSON object does not handle a missing key.
// Callers check with contains() or rely on the required list.
double Number(const Value& e, const char* field) {
  const Value& v = e[field];
  if (!v.is_number()) throw EntryError{std::string("field \"") + field + "\" must be a number"};
  return v.get<double>();
}

// Frames and hold times stay far below the largest frame number, so a frame plus a
// hold never wraps around.
constexpr long long kMaxCount = 1'000'000'000'000;

// Accepts integers from min to kMaxCount; 5.0 is refused because JSON stores it as a float.
// Unsigned values are compared as unsigned first, since one above the long long range could turn
// negative when converted.
long long Count(const Value& e, const char* field, long long min) {
  const Value& v = e[field];
  const bool whole = v.is_number_integer() && (v.is_number_unsigned() ? v.get<unsigned long long>() <= static_cast<unsigned long long>(kMaxCount)
                                                                     : v.get<long long>() >= min && v.get<long long>() <= kMaxCount);
  if (!whole || v.get<long long>() < min)
    throw EntryError{std::string("field \"") + field + "\" must be a whole number from " + std::to_string(min) + " to " + std::to_string(kMaxCount)};
  return v.get<long long>();
}

// Appends one entry, or two for a press with its release, and throws EntryError on the first
// problem. The checks run from general to specific: later steps rely on the type being known and
// its required fields being present.
void ParseEntry(const Value& e, std::vector<InputScript::Entry>& out) {
  using E = InputScript::Entry;
  if (!e.is_object()) throw EntryError{"must be an object with \"frame\" and \"type\""};
  if (!e.contains("frame")) throw EntryError{"field \"frame\" is missing"};
  if (!e.contains("type")) throw EntryError{"field \"type\" is missing"};
  if (!e["type"].is_string()) throw EntryError{"field \"type\" must be text"};
  const std::string type = e["type"].get<std::string>();
  auto t = Types().find(type);
  if (t == Types().end()) {
    std::string known;
    for (auto& [name, kind] : Types()) known += (known.empty() ? "" : ", ") + name;
    throw EntryError{"field \"type\": unknown type \"" + type + "\" (known: " + known + ")"};
  }
  // Unknown fields are errors, so a misspelt optional field such as "hld" is reported instead of
  // silently falling back to the default.
  for (auto& [field, value] : e.items()) {
    if (field == "frame" || field == "type" || t->second.required.count(field) || t->second.optional.count(field)) continue;
    throw EntryError{"field \"" + field + "\" does not belong to a \"" + type + "\" entry"};
  }
  for (auto& field : t->second.required)
    if (!e.contains(field)) throw EntryError{"field \"" + field + "\" is missing"};

  E x;
  x.frame = Count(e, "frame", 0);
  x.kind = t->second.kind;
  if (e.contains("key")) {
    if (!e["key"].is_string()) throw EntryError{"field \"key\" must be a key name such as \"Space\""};
    x.key = KeyCodeFromName(e["key"].get<std::string>());
    if (x.key == KeyCode::None) throw EntryError{"field \"key\": unknown key \"" + e["key"].get<std::string>() + "\""};
  }
  if (e.contains("finger")) x.id = static_cast<int>(Count(e, "finger", 0));
  if (e.contains("button")) {
    x.id = static_cast<int>(Count(e, "button", 0));
    if (x.id > 2) throw EntryError{"field \"button\" must be 0 (left), 1 (right) or 2 (middle)"};
  }
  // Where a position is optional, as for "mouseDown", it must still be given whole: x alone or y
  // alone is refused.
  if (e.contains("x") != e.contains("y")) throw EntryError{std::string("field \"") + (e.contains("x") ? "y" : "x") + "\" is missing"};
  if (e.contains("x")) {
    x.v = Vec3(static_cast<float>(Number(e, "x")), static_cast<float>(Number(e, "y")), 0.f);
    x.hasPosition = true;
  }
  // x and y were already stored by the position step above, as "acceleration" requires them; only
  // z is left to add.
  if (x.kind == E::Acceleration) x.v.z = static_cast<float>(Number(e, "z"));
  if (x.kind == E::Axis) {
    if (!e["axis"].is_string()) throw EntryError{"field \"axis\" must be an axis name such as \"Horizontal\""};
    x.axis = e["axis"].get<std::string>();
    // A temporary InputState is asked for the name, so parsing needs no running game.
    if (!InputState().HasAxis(x.axis)) throw EntryError{"field \"axis\": unknown axis \"" + x.axis + "\""};
    // "value" must be written out, but it may be null, which leaves x.value as Entry initialises
    // it.
    if (!e["value"].is_null()) x.value = static_cast<float>(Number(e, "value"));
  }

  out.push_back(x);
  // Presses with a hold time expand into their release.
  if (type == "keyPress" || type == "click") {
    // The release copies the key, button and position of the press. A press at frame 10 is
    // released at 11 by default, at 15 with hold 5, and at 10 with hold 0.
    E up = x;
    up.kind = type == "keyPress" ? E::KeyUp : E::MouseUp;
    up.frame = x.frame + (e.contains("hold") ? Count(e, "hold", 0) : 1);
    out.push_back(up);
  }
}
}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
  // Only a regular file: a folder or a device must not throw or hang the start.
  if (!JsonFile::Exists(path)) {
    error = path + ": cannot read the input timeline (not a file)";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read the input timeline";
    return false;
  }
  Value doc;
  // parse_error derives from std::exception, so its handler has to come first to give the more
  // precise message.
  try {
    doc = Value::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = path + ": not valid JSON: " + e.what();
    return false;
  } catch (const std::exception& e) {
    error = path + ": cannot read the input timeline: " + e.what();
    return false;
  }
  return Parse(doc, path, error);
}

// Entries collect in a local list and replace m_entries only at the end, so a failed parse leaves
// the previous timeline in place.
bool InputScript::Parse(const Value& doc, const std::string& source, std::string& error) {
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
    error = source + ": field \"events\" must be a list of input events";
    return false;
  }
  for (auto& [field, value] : doc.items())
    if (field != "events" && field != "comment") {
      error = source + ": field \"" + field + "\" is not part of an input timeline (expected \"events\")";
      return false;
    }
  std::vector<Entry> entries;
  const Value& list = doc["events"];
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      ParseEntry(list[i], entries);
    } catch (const EntryError& e) {
      std::string where = source + ": events[" + std::to_string(i) + "]";
      // The event may have failed before its type was checked, so the type is tested again before
      // it is quoted.
      if (list[i].is_object() && list[i].contains("type") && list[i]["type"].is_string())
        where += " (" + list[i]["type"].get<std::string>() + ")";
      error = where + ": " + e.message;
      return false;
    }
  }
  // The sort must be stable: events of one frame keep their file order, and with hold 0 the press
  // stays ahead of its release. Feed relies on ascending frames.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  m_entries = std::move(entries);
  return true;
}

// Any earlier playback is ended first, and the new one starts at the first entry. The Runtime is
// kept as a plain pointer that Feed reads, so it must outlive the playback.
void InputScript::Attach(Runtime& rt) {
  Detach();
  m_player = std::make_shared<Player>();
  m_player->entries = m_entries;
  m_player->startFrame = rt.time().frameCount;
  m_runtime = &rt;
  rt.services().Add<InputState>().AddSource(*this);
}

void InputScript::Feed(InputState& s) {
  // The local shared pointer keeps the Player alive until this call returns, even if m_player is
  // reset meanwhile.
  auto p = m_player;
  if (!p || p->stopped) return;
  // Script frame 0 is the frame after Attach: attached at frameCount 100, the result is 0 at 101.
  // At 100 it is -1, and nothing plays because entry frames start at 0.
  const long long frame = m_runtime->time().frameCount - p->startFrame - 1;
  // Comparing with <= also plays entries whose frame has already passed, so none is lost if a
  // frame number is skipped. p->next keeps the place between calls.
  for (; p->next < p->entries.size() && p->entries[p->next].frame <= frame; ++p->next) {
    const Entry& e = p->entries[p->next];
    const Vec2 pos(e.v);
    switch (e.kind) {
      case Entry::KeyDown: s.InjectKey(e.key, true); break;
      case Entry::KeyUp: s.InjectKey(e.key, false); break;
      case Entry::MouseMove: s.InjectMouseMove(pos); break;
      case Entry::MouseDown:
      case Entry::MouseUp:
        // The move goes first so that the button changes at the given position; without a position
        // the pointer stays where it is.
        if (e.hasPosition) s.InjectMouseMove(pos);
        s.InjectMouseButton(e.id, e.kind == Entry::MouseDown);
        break;
      case Entry::PointerDown: s.InjectFingerDown(e.id, pos); break;
      case Entry::PointerMove: s.InjectFingerMove(e.id, pos); break;
      case Entry::PointerUp: s.InjectFingerUp(e.id, e.hasPosition ? std::optional<Vec2>(pos) : std::nullopt); break;
      case Entry::PointerCancel: s.InjectFingerUp(e.id, std::nullopt, true); break;
      case Entry::Acceleration: s.InjectAcceleration(e.v); break;
      case Entry::Axis: s.InjectAxisOverride(e.axis, e.value); break;
    }
  }
}

// May be called when nothing is attached, as Attach does: both the player and the source
// registration are checked first.
void InputScript::Detach() {
  if (m_player) m_player->stopped = true;
  m_player.reset();
  if (InputState* s = attachedTo()) s->RemoveSource(*this);
}

// True before Attach, after Detach and for an empty timeline; otherwise it turns true as soon as
// Feed has injected the last entry.
bool InputScript::finished() const { return !m_player || m_player->next >= m_player->entries.size(); }

}  // namespace engine
