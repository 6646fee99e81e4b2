#include "engine/data/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AtomicFile.h"

namespace engine {

namespace {

// Process-wide, not per run: where the file lives is the program's configuration
// (--prefs, a test's folder), set before any runtime exists. Empty: the default folder.
std::string& ProcessPrefsFolder() {
  static std::string folder;
  return folder;
}

bool FileExists(const std::string& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0;
}

bool ParseEntries(const Value& doc, std::map<std::string, PlayerPrefs::Entry>& out, std::string& why) {
  if (!doc.is_object()) {
    why = "it is not a JSON object";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const Value& e = it.value();
    const std::string at = "key \"" + it.key() + "\"";
    if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string()) {
      why = at + " is not {\"type\", \"value\"}";
      return false;
    }
    const std::string type = e["type"].get<std::string>();
    const Value& v = e["value"];
    PlayerPrefs::Entry entry;
    if (type == "float" && v.is_number()) {
      entry.kind = PlayerPrefs::Kind::Float;
    } else if (type == "int" && v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX) {
      entry.kind = PlayerPrefs::Kind::Int;
    } else if (type == "string" && v.is_string()) {
      entry.kind = PlayerPrefs::Kind::String;
    } else {
      why = at + " has a bad type or value";
      return false;
    }
    entry.value = v;
    out[it.key()] = entry;
  }
  return true;
}

// Damaged files are kept for the player (or a bug report) under a new name.
void MoveAside(PrefsStore& s, const std::string& path, const std::string& why) {
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    aside = s.dir + "/preferences.damaged-" + std::to_string(n) + ".json";
    if (!FileExists(aside)) break;
  }
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    Log::Warning("Preferences file " + path + " is damaged (" + why + "); moved it to " + aside + " and started with defaults");
  } else {
    s.writable = false;
    Log::Warning("Preferences file " + path + " is damaged (" + why + ") and could not be moved aside (" + std::strerror(errno) +
                 "); started with defaults and will not save this run, so the file stays as it is");
  }
}

// Reads the folder's file into the store, starting from nothing.
void Open(PrefsStore& s, const std::string& dir) {
  s.dir = dir;
  s.entries.clear();
  s.dirty = false;
  s.writable = true;
  s.failing = false;
  s.loaded = true;
  const std::string path = s.dir + "/preferences.json";
  if (!FileExists(path)) return;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    MoveAside(s, path, "it cannot be read");
    return;
  }
  std::map<std::string, PlayerPrefs::Entry> parsed;
  std::string why;
  try {
    const Value doc = Value::parse(text.str());
    if (!ParseEntries(doc, parsed, why)) {
      MoveAside(s, path, why);
      return;
    }
  } catch (const nlohmann::json::parse_error& e) {
    MoveAside(s, path, "broken JSON at byte " + std::to_string(e.byte));
    return;
  } catch (const nlohmann::json::exception& e) {
    MoveAside(s, path, e.what());
    return;
  }
  s.entries = std::move(parsed);
}

// The current run's store, read from the folder on first use.
PrefsStore& Store() {
  PrefsStore& s = PrefsStore::Current();
  if (!s.loaded) Open(s, ProcessPrefsFolder().empty() ? PlayerPrefs::DefaultDirectory() : ProcessPrefsFolder());
  return s;
}

}  // namespace

std::string PlayerPrefs::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/tiltrun";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tiltrun";
}

PrefsStore& PrefsStore::Current() { return Runtime::Get().services().Add<PrefsStore>(); }

void PlayerPrefs::SetDirectory(const std::string& dir) {
  ProcessPrefsFolder() = dir;
  if (Runtime::Exists()) Open(PrefsStore::Current(), dir);
}

// The folder is a process fact: asking for it needs no run (replays and screenshots live
// beside the preferences).
std::string PlayerPrefs::directory() { return ProcessPrefsFolder().empty() ? DefaultDirectory() : ProcessPrefsFolder(); }
std::string PlayerPrefs::filePath() { return directory() + "/preferences.json"; }

float PlayerPrefs::GetFloat(const std::string& key, float def) {
  PrefsStore& s = Store();
  auto it = s.entries.find(key);
  return it != s.entries.end() && it->second.kind == Kind::Float ? it->second.value.get<float>() : def;
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
  PrefsStore& s = Store();
  auto it = s.entries.find(key);
  return it != s.entries.end() && it->second.kind == Kind::Int ? it->second.value.get<int>() : def;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  PrefsStore& s = Store();
  auto it = s.entries.find(key);
  return it != s.entries.end() && it->second.kind == Kind::String ? it->second.value.get<std::string>() : def;
}

namespace {
void Put(const std::string& key, PlayerPrefs::Kind kind, Value v) {
  PrefsStore& s = Store();
  auto& e = s.entries[key];
  if (e.kind == kind && e.value == v) return;
  e.kind = kind;
  e.value = std::move(v);
  s.dirty = true;
}
}  // namespace

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    Log::Error("PlayerPrefs.SetFloat(" + key + "): the value is not a finite number; not stored");
    return;
  }
  Put(key, Kind::Float, FloatToJson(value));
}
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Kind::Int, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Kind::String, value); }
bool PlayerPrefs::HasKey(const std::string& key) {
  PrefsStore& s = Store();
  return s.entries.count(key) != 0;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  PrefsStore& s = Store();
  if (s.entries.erase(key)) s.dirty = true;
}
void PlayerPrefs::DeleteAll() {
  PrefsStore& s = Store();
  if (!s.entries.empty()) s.dirty = true;
  s.entries.clear();
}
bool PlayerPrefs::dirty() { return Store().dirty; }
const std::map<std::string, PlayerPrefs::Entry>& PlayerPrefs::entries() {
  PrefsStore& s = Store();
  return s.entries;
}

const char* PlayerPrefs::KindName(Kind kind) {
  switch (kind) {
    case Kind::Float: return "float";
    case Kind::Int: return "int";
    case Kind::String: return "string";
  }
  return "int";
}

std::vector<Value> PlayerPrefs::Lines() {
  std::vector<Value> out;
  for (auto& [k, e] : entries()) out.push_back(Value{{"key", k}, {"type", KindName(e.kind)}, {"value", e.value}});
  return out;
}

bool PlayerPrefs::Save() {
  PrefsStore& s = Store();
  if (!s.dirty) return true;
  if (!s.writable) return false;
  Value doc = Value::object();
  for (auto& [k, e] : s.entries) doc[k] = Value{{"type", KindName(e.kind)}, {"value", e.value}};
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const std::string path = s.dir + "/preferences.json";
  auto fail = [&](const std::string& what) {
    if (s.failing) return false;
    s.failing = true;
    Log::Error("Could not save the preferences to " + path + ": " + what + " (" + std::strerror(errno) + ")");
    return false;
  };
  std::string what;
  if (!WriteFileAtomically(s.dir, path, text, what)) return fail(what);
  s.dirty = false;
  s.failing = false;
  return true;
}

void PrefsSaver::EndOfFrame() {
  const PrefsStore* s = Runtime::Get().services().Find<PrefsStore>();
  if (enabled && s && s->dirty && s->writable) PlayerPrefs::Save();
}

}  // namespace engine
