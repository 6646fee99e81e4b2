/*
 * Turns preferences text into typed entries with a SAX parse, so whatever was complete before a
 * break is already kept when the parse stops. The parser calls Reader, which counts open
 * containers in m_depth, builds one top-level entry at a time in m_entry and has ReadEntry judge
 * it when it closes. The verdict lands in entries or dropped, while damage to the text as a whole
 * ends the parse and is named in broken.
 */
#include "engine/data/PrefsText.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// An entry is {"type": "int", "value": 3}: two levels below the file's object. Anything
// deeper is never written by the game, so the read stops rather than build it.
constexpr int kMaxDepth = 4;

// Gives at most 40 bytes, 37 of the text plus the dots. Invalid UTF-8 is replaced because a strict
// dump would throw.
std::string Shown(const Value& v) {
  std::string s = v.dump(-1, ' ', false, Value::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// Builds each top-level entry as the parser reads it, and keeps it once complete.
class Reader {
 public:
  explicit Reader(PrefsText& out) : m_out(out) {}

  bool null() { return Scalar(Value(nullptr)); }
  bool boolean(bool b) { return Scalar(Value(b)); }
  bool number_integer(Value::number_integer_t n) { return Scalar(Value(n)); }
  bool number_unsigned(Value::number_unsigned_t n) { return Scalar(Value(n)); }
  bool number_float(Value::number_float_t n, const std::string&) { return Scalar(Value(n)); }
  bool string(std::string& s) { return Scalar(Value(std::move(s))); }
  bool binary(Value::binary_t&) { return Scalar(Value(nullptr)); }

  bool start_object(std::size_t) { return Open(Value::object()); }
  bool start_array(std::size_t) { return Open(Value::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // Each open container below the file's object has its own key slot, so an outer key survives
  // while a nested object is read.
  bool key(std::string& k) {
    if (m_depth == 1)
      m_key = k;
    else
      m_keys.back() = k;
    return true;
  }

  bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception&) {
    if (m_out.broken.empty()) m_out.broken = "broken JSON at byte " + std::to_string(byte);
    return false;
  }

 private:
  bool Scalar(Value v) {
    if (m_depth == 0) return NotAnObject();
    // A bare value such as "a": 3 is judged like an entry too, and is dropped for not being an
    // object.
    if (m_depth == 1) {
      Keep(v);
      return true;
    }
    Add(std::move(v));
    return true;
  }

  bool Open(Value v) {
    if (m_depth == 0) {
      if (!v.is_object()) return NotAnObject();
      m_depth = 1;
      return true;
    }
    // m_depth is 1 inside the file's object and 2 inside an entry, which leaves two levels for a
    // value. "value": [[1]] reaches 4 and is left for ReadEntry to refuse; [[[1]]] ends the read.
    if (m_depth >= kMaxDepth) {
      m_out.broken = "key \"" + m_key + "\" is nested too deeply";
      return false;
    }
    if (m_depth == 1) {
      m_stack.clear();
      m_keys.clear();
      m_entry = std::move(v);
      m_stack.push_back(&m_entry);
    } else {
      // The stored pointer stays valid because the parent gets no new child until this one has
      // closed and been popped.
      m_stack.push_back(&Add(std::move(v)));
    }
    m_keys.emplace_back();
    ++m_depth;
    return true;
  }

  bool Close() {
    --m_depth;
    if (m_depth == 0) return true;  // the file's object is complete
    m_stack.pop_back();
    m_keys.pop_back();
    if (m_depth == 1) Keep(m_entry);
    return true;
  }

  Value& Add(Value v) {
    Value& parent = *m_stack.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return parent.back();
    }
    Value& slot = parent[m_keys.back()];
    slot = std::move(v);
    return slot;
  }

  void Keep(const Value& e) {
    PlayerPrefs::Entry entry;
    std::string why;
    if (PrefsText::ReadEntry(e, entry, why)) {
      m_out.entries[m_key] = std::move(entry);
    } else {
      m_out.entries.erase(m_key);  // a later copy of a key replaces an earlier one, bad or not
      m_out.dropped.push_back("key \"" + m_key + "\" " + why);
    }
  }

  bool NotAnObject() {
    m_out.broken = "it is not a JSON object";
    return false;
  }

  PrefsText& m_out;
  int m_depth = 0;
  std::string m_key;
  Value m_entry;
  std::vector<Value*> m_stack;
  std::vector<std::string> m_keys;
};

}  // namespace

// `out` is written only after the checks pass, so a false result leaves it as it was.
bool PrefsText::ReadEntry(const Value& e, PlayerPrefs::Entry& out, std::string& why) {
  if (!e.is_object() || !e.contains("type") || !e["type"].is_string()) {
    why = "is not {\"type\", \"value\"}";
    return false;
  }
  if (!e.contains("value")) {
    why = "has no \"value\"";
    return false;
  }
  const std::string type = e["type"].get<std::string>();
  const Value& v = e["value"];
  if (type == "float") {
    if (!v.is_number() || !std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > FLT_MAX) {
      why = "float value " + Shown(v) + " is not a number a float holds";
      return false;
    }
    out.kind = PlayerPrefs::Kind::Float;
  } else if (type == "int") {
    // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would turn
    // into -1 and pass. 2.0 is refused, since the parser stores it as a floating-point number.
    const bool whole = v.is_number_integer() && (v.is_number_unsigned() ? v.get<std::uint64_t>() <= INT32_MAX
                                                                       : v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX);
    if (!whole) {
      why = "int value " + Shown(v) + " is not a whole number from -2147483648 to 2147483647";
      return false;
    }
    out.kind = PlayerPrefs::Kind::Int;
  } else if (type == "string") {
    if (!v.is_string()) {
      why = "string value " + Shown(v) + " is not a string";
      return false;
    }
    out.kind = PlayerPrefs::Kind::String;
  } else {
    why = "has the unknown type \"" + type.substr(0, 20) + "\" (float, int or string)";
    return false;
  }
  out.value = v;
  return true;
}

PrefsText PrefsText::Parse(const std::string& text) {
  PrefsText out;
  Reader reader(out);
  try {
    // The returned flag is not needed: a reader that stops has already put the reason in broken.
    Value::sax_parse(text, &reader);
  } catch (const std::exception& e) {
    // Bad UTF-8 in a kept string is caught by the reader's parse_error; this is a guard.
    if (out.broken.empty()) out.broken = e.what();
  }
  return out;
}

// Five dropped and four good entries give three reasons, then "and 2 more bad entries; kept 4 good
// entries". Ask damaged() first, since an undamaged file with entries still yields the "kept"
// part.
std::string PrefsText::Summary() const {
  std::string s = broken;
  for (size_t i = 0; i < dropped.size() && i < 3; ++i) s += (s.empty() ? "" : "; ") + dropped[i];
  if (dropped.size() > 3) s += "; and " + std::to_string(dropped.size() - 3) + " more bad entries";
  if (!entries.empty() || !dropped.empty()) s += "; kept " + std::to_string(entries.size()) + " good entries";
  return s;
}

}  // namespace engine
