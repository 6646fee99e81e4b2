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
#include "engine/data/PrefsText.h"

namespace engine {

namespace {

// Far above any real store (a few KiB), low enough that a wrong file cannot eat memory.
constexpr off_t kMaxFileBytes = off_t{4} << 20;

struct Store {
  bool loaded = false;
  std::string dir;
  std::map<std::string, PlayerPrefs::Entry> entries;
  bool dirty = false;
  bool writable = true;  // off when a damaged file could not be moved aside
  bool failing = false;  // the last save failed: say so once, not every frame
};
Store& S() {
  static Store s;
  return s;
}

bool MakeDirs(const std::string& dir) {
  std::string cur;
  std::stringstream ss(dir);
  std::string part;
  if (!dir.empty() && dir[0] == '/') cur = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    cur += part + "/";
    if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Damaged files are kept for the player (or a bug report) under a new name; an existing
// copy is never replaced, so with every name taken the store stays read-only this run.
void MoveAside(const std::string& path, const std::string& why) {
  Store& s = S();
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = s.dir + "/preferences.damaged-" + std::to_string(n) + ".json";
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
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

void Touch() {
  Store& s = S();
  if (!s.loaded) PlayerPrefs::SetDirectory(s.dir.empty() ? PlayerPrefs::DefaultDirectory() : s.dir);
}

}  // namespace

std::string PlayerPrefs::DefaultDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/tiltrun";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tiltrun";
}

void PlayerPrefs::SetDirectory(const std::string& dir) {
  Store& s = S();
  s.dir = dir;
  s.entries.clear();
  s.dirty = false;
  s.writable = true;
  s.loaded = true;
  Load();
}

std::string PlayerPrefs::directory() {
  Touch();
  return S().dir;
}
std::string PlayerPrefs::filePath() { return directory() + "/preferences.json"; }

void PlayerPrefs::Load() {
  Store& s = S();
  const std::string path = s.dir + "/preferences.json";
  // Non-blocking: a FIFO in its place must not hang the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    MoveAside(path, std::string("it cannot be read: ") + std::strerror(errno));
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
    MoveAside(path, refused);
    return;
  }
  PrefsText read = PrefsText::Parse(text);
  const std::string summary = read.damaged() ? read.Summary() : "";
  s.entries = std::move(read.entries);
  if (!summary.empty()) {
    MoveAside(path, summary);
    // The good entries live only in memory now: the next save writes them.
    if (!s.entries.empty()) s.dirty = true;
  }
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
  Touch();
  auto it = S().entries.find(key);
  return it != S().entries.end() && it->second.kind == Kind::Float ? it->second.value.get<float>() : def;
}
int PlayerPrefs::GetInt(const std::string& key, int def) {
  Touch();
  auto it = S().entries.find(key);
  return it != S().entries.end() && it->second.kind == Kind::Int ? it->second.value.get<int>() : def;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
  Touch();
  auto it = S().entries.find(key);
  return it != S().entries.end() && it->second.kind == Kind::String ? it->second.value.get<std::string>() : def;
}

namespace {
void Put(const std::string& key, PlayerPrefs::Kind kind, Value v) {
  Touch();
  auto& e = S().entries[key];
  if (e.kind == kind && e.value == v) return;
  e.kind = kind;
  e.value = std::move(v);
  S().dirty = true;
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
  Touch();
  return S().entries.count(key) != 0;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  Touch();
  if (S().entries.erase(key)) S().dirty = true;
}
void PlayerPrefs::DeleteAll() {
  Touch();
  if (!S().entries.empty()) S().dirty = true;
  S().entries.clear();
}
bool PlayerPrefs::dirty() { return S().dirty; }
bool PlayerPrefs::saveFailing() { return S().failing; }
const std::map<std::string, PlayerPrefs::Entry>& PlayerPrefs::entries() {
  Touch();
  return S().entries;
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
  Touch();
  Store& s = S();
  if (!s.dirty) return true;
  if (!s.writable) {
    s.failing = true;
    return false;
  }
  Value doc = Value::object();
  for (auto& [k, e] : s.entries) doc[k] = Value{{"type", KindName(e.kind)}, {"value", e.value}};
  const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  const std::string path = s.dir + "/preferences.json";
  const std::string target = SaveTarget(path);
  const std::string tmp = target + ".tmp";
  auto fail = [&](const std::string& what) {
    if (s.failing) return false;
    s.failing = true;
    Log::Error("Could not save the preferences to " + path + ": " + what + " (" + std::strerror(errno) + ")");
    return false;
  };
  if (!MakeDirs(s.dir)) return fail("cannot make the folder");
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot write " + tmp);
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return fail("write failed");
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("flush failed");
  }
  if (::close(fd) != 0) return fail("close failed");
  if (std::rename(tmp.c_str(), target.c_str()) != 0) return fail("rename failed");
  const std::string targetDir = target.substr(0, target.rfind('/') + 1);
  const int dfd = ::open(targetDir.empty() ? "." : targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);  // the rename itself reaches the disk
    ::close(dfd);
  }
  s.dirty = false;
  s.failing = false;
  return true;
}

void PrefsSaver::EndOfFrame() {
  if (enabled && S().dirty && S().writable) PlayerPrefs::Save();
}

}  // namespace engine
