#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/data/TypeInfo.h"

namespace engine {

class Runtime;

// The player's key/value preferences: floats, integers and strings, each key holding
// one of the three (a Get of another type returns the default). Kept in one file,
// preferences.json, in $XDG_DATA_HOME/tiltrun/ (else ~/.local/share/tiltrun/) or the
// folder given with --prefs. Written atomically (temporary file, flush, rename) at the
// end of a frame that changed it and at exit, through a symbolic link to its target. A
// damaged file is moved aside, never overwritten; its good entries are kept (see
// PrefsText) and the rest start from defaults.
class PlayerPrefs {
 public:
  enum class Kind { Float, Int, String };
  struct Entry {
    Kind kind = Kind::Int;
    Value value;
  };

  static float GetFloat(const std::string& key, float defaultValue = 0.f);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetFloat(const std::string& key, float value);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes now when something changed; false when the write failed (the old file stays).
  static bool Save();

  // Where the file lives, for this and every later run (--prefs; tests use a temporary
  // folder); the current runtime's store, if any, is read again from there at once.
  static void SetDirectory(const std::string& dir);
  static std::string DefaultDirectory();
  static std::string directory();
  static std::string filePath();
  static bool dirty();
  // The last save failed (or the store is read-only this run): changes are not on disk.
  static bool saveFailing();
  static const std::map<std::string, Entry>& entries();
  static const char* KindName(Kind kind);
  // What a key holds, for warnings about a wrongly typed or out-of-range value:
  // "2.5 (float)", "\"x\" (string)" or "nothing".
  static std::string Describe(const std::string& key);
  // {"key", "type", "value"} for each key, in key order.
  static std::vector<Value> Lines();
};

// The preferences of one run, owned by its runtime: the entries read from the folder's
// file on first use and whether they changed since the last save. A new runtime reads
// the file again, so nothing a run changed but never saved reaches the next one.
struct PrefsStore final : Service {
  bool loaded = false;
  std::string dir;  // the folder it was read from
  std::map<std::string, PlayerPrefs::Entry> entries;
  bool dirty = false;
  bool writable = true;  // off when a damaged file could not be moved aside
  bool failing = false;  // the last save failed: say so once, not every frame

  // The current runtime's, made on first use.
  static PrefsStore& Current();
};

// Saves the store at the end of every frame that changed something: the runtime's last
// service, so a frame's changes are all in before the write. Off until the executable
// knows where the store lives (--print-prefs runs read it and leave).
class PrefsSaver final : public Service {
 public:
  void EndOfFrame() override;
  bool enabled = false;
};

}  // namespace engine
