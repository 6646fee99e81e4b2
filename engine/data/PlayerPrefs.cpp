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
#include "engine/data/PrefsText.h"

namespace engine {

namespace {

// Process-wide, not per run: where the file lives is the program's configuration
// (--prefs, a test's folder), set before any runtime exists. Empty: the default folder.
std::string& ProcessPrefsFolder() {
  static std::string folder;
  return folder;
}

// Far above any real store (a few KiB), low enough that a wrong file cannot eat memory.
constexpr off_t kMaxFileBytes = off_t{4} << 20;

// Damaged files are kept for the player (or a bug report) under a new name; an existing
// copy is never replaced, so with every name taken the store stays read-only this run.
void MoveAside(PrefsStore& s, const std::string& path, const std::string& why) {
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = s.dir + "/preferences.damaged-" + std::to_string(n) + ".json";
    if (RenameNoReplace(path, aside)) {
      Log::Warning("Preferences file " + path + " is damaged (" + why + "); moved it to " + aside +
                   (s.entries.empty() ? " and started with defaults" : " and saves the good entries anew"));
      return;
    }
    if (errno != EEXIST) break;
  }
  const std::string reason = errno == EEXIST ? std::string("999 damaged copies are already kept; remove old ones") : std::strerror(errno);
  s.writable = false;
  Log::Warning("Preferences file " + path + " is damaged (" + why + ") and could not be moved aside (" + reason +
               "); will not save this run, so the file stays as it is");
}

// The file a save replaces: the target of a symbolic link (the player's own layout is
// kept), else the path itself.
std::string SaveTarget(const std::string& path) {
  std::string p = path;
  for (int hop = 0; hop < 16; ++hop) {
    struct stat st{};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[4096];
    const ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return p;
    const std::string to(buf, static_cast<size_t>(n));
    p = to[0] == '/' ? to : p.substr(0, p.rfind('/') + 1) + to;
  }
  return p;
}

// Reads the folder's file into the store, entry by entry: a bad entry is dropped on its
// own, the rest kept, and the original moved aside byte for byte.
void ReadFile(PrefsStore& s) {
  const std::string path = s.dir + "/preferences.json";
  // Non-blocking: a FIFO in its place must not hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    MoveAside(s, path, std::string("it cannot be read: ") + std::strerror(errno));
    return;
  }
  struct stat st{};
  std::string text, refused;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    refused = "it is not a regular file";
  } else if (st.st_size > kMaxFileBytes) {
    refused = "it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
  } else {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        refused = std::string("it cannot be read: ") + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > static_cast<size_t>(kMaxFileBytes)) {
        refused = "it grew past " + std::to_string(kMaxFileBytes >> 20) + " MiB while read";
        break;
      }
    }
  }
  ::close(fd);
  if (!refused.empty()) {
    MoveAside(s, path, refused);
    return;
  }
  PrefsText read = PrefsText::Parse(text);
  const std::string summary = read.damaged() ? read.Summary() : "";
  s.entries = std::move(read.entries);
  if (!summary.empty()) {
    MoveAside(s, path, summary);
    // The good entries live only in memory now: the next save writes them.
    if (!s.entries.empty()) s.dirty = true;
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
  ReadFile(s);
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
bool PlayerPrefs::saveFailing() { return Store().failing; }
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

std::string PlayerPrefs::Describe(const std::string& key) {
  auto it = entries().find(key);
  if (it == entries().end()) return "nothing";
  return it->second.value.dump(-1, ' ', false, Value::error_handler_t::replace) + " (" + KindName(it->second.kind) + ")";
}

std::vector<Value> PlayerPrefs::Lines() {
  std::vector<Value> out;
  for (auto& [k, e] : entries()) out.push_back(Value{{"key", k}, {"type", KindName(e.kind)}, {"value", e.value}});
  return out;
}

bool PlayerPrefs::Save() {
  PrefsStore& s = Store();
  if (!s.dirty) return true;
  if (!s.writable) {
    s.failing = true;
    return false;
  }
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
  // Through a symbolic link: the file it points at is replaced, the link stays.
  const std::string target = SaveTarget(path);
  const std::string targetDir = target.substr(0, target.rfind('/') == std::string::npos ? 0 : target.rfind('/'));
  std::string what;
  if (!WriteFileAtomically(targetDir.empty() ? s.dir : targetDir, target, text, what)) return fail(what);
  s.dirty = false;
  s.failing = false;
  return true;
}

void PrefsSaver::EndOfFrame() {
  const PrefsStore* s = Runtime::Get().services().Find<PrefsStore>();
  if (enabled && s && s->dirty && s->writable) PlayerPrefs::Save();
}

}  // namespace engine
