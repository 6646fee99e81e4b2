#include "game/core/Replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include "engine/data/AtomicFile.h"
#include "engine/core/FloatText.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/core/Database.h"
#include "game/core/ReplayPlainText.h"

namespace game {

using engine::Value;

namespace {

// What a file is now, to tell whether one read before has changed since: a replay is
// replaced whole (a rename), so its inode changes too.
struct FileStamp {
  bool exists = false;
  long long size = 0, seconds = 0, nanos = 0;
  unsigned long long inode = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::string& path) {
  FileStamp f;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return f;
  f.exists = true;
  f.size = static_cast<long long>(st.st_size);
  f.seconds = static_cast<long long>(st.st_mtim.tv_sec);
  f.nanos = static_cast<long long>(st.st_mtim.tv_nsec);
  f.inode = static_cast<unsigned long long>(st.st_ino);
  return f;
}
// A file changed within the clock's granularity may change again with the same stamp:
// only files older than that are kept by their stamp (the rule version control uses).
bool Settled(const FileStamp& f) { return f.exists && f.seconds < static_cast<long long>(std::time(nullptr)) - 2; }

// The map screen, the ghost and the replay player each read the best runs again at every
// gate: parsed once, kept while the file stays the same.
struct LoadedReplay {
  FileStamp stamp;
  Replay run;
};
std::map<std::string, LoadedReplay>& LoadedReplays() {
  static std::map<std::string, LoadedReplay> cache;
  return cache;
}

struct HashedScene {
  std::vector<std::pair<std::string, FileStamp>> files;
  std::string hash;
};
std::map<std::string, HashedScene>& HashedScenes() {
  static std::map<std::string, HashedScene> cache;
  return cache;
}

// Floats are kept exact: the shortest decimal that reads back to the same float, and
// "-0" for a negative zero (a JSON "-0" reads back as the integer 0).
Value F(float f) {
  if (f == 0.f && std::signbit(f)) return "-0";
  return engine::FloatToJson(f);
}

// The file's text written straight, without a tree: a best run is written at every gate
// that beats the last, and a run holds every step since the scene began.
struct TextWriter {
  std::string out;
  void Raw(const char* s) { out += s; }
  void Char(char c) { out += c; }
  template <class T>
  void Number(T v) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
  }
  // As F: exact, "-0" for a negative zero.
  void Float(float f) {
    if (f == 0.f && std::signbit(f)) return Raw("\"-0\"");
    if (!std::isfinite(f)) return Raw("null");
    char buf[engine::FloatText::kMaxChars];
    out.append(buf, engine::FloatText::WriteJson(buf, f));
  }
  void String(const std::string& s) {
    // Names are plain almost always; anything else goes through the library's escaping.
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
      const auto u = static_cast<unsigned char>(c);
      return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
      Char('"');
      out += s;
      Char('"');
    } else {
      out += Value(s).dump(-1, ' ', false, Value::error_handler_t::replace);
    }
  }
  void Key(const char* k) {
    if (out.back() != '{') Char(',');
    Char('"');
    Raw(k);
    Raw("\":");
  }
};

bool ReadFloat(const Value& v, float& out) {
  if (v.is_string() && v.get<std::string>() == "-0") {
    out = -0.f;
    return true;
  }
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// Whether Parse would take back what ToText writes for `r`: only then is the run kept in
// memory as saved (otherwise the next load reads the file and says what is wrong).
bool ReadsBack(const Replay& r) {
  auto finite = [](float f) { return std::isfinite(f); };
  if (r.level.empty() || r.startLevel.empty() || r.scene.empty() || r.contentHash.empty()) return false;
  if (!(r.fixedStep > 0) || r.fixedStep > 1 || !finite(r.startClock) || !finite(r.spent)) return false;
  for (const Replay::Step& s : r.input)
    if (!finite(s.x) || !finite(s.z) || !(s.x * s.x + s.z * s.z <= 1.0001f) || s.jumps < 0 || s.jumps > 1000) return false;
  const auto steps = static_cast<long long>(r.input.size());
  if (r.gates.empty() || r.gates.back().level != r.level || r.gates.back().step != steps) return false;
  for (size_t i = 0; i < r.gates.size(); ++i) {
    const Replay::Gate& g = r.gates[i];
    if (g.level.empty() || !finite(g.clock) || g.step < 0 || g.step > steps || (i && g.step < r.gates[i - 1].step)) return false;
  }
  for (size_t i = 0; i < r.retries.size(); ++i) {
    const Replay::Retry& t = r.retries[i];
    if (t.step < 1 || t.step >= steps || !finite(t.clock) || (i && t.step <= r.retries[i - 1].step)) return false;
  }
  if (r.ghostFrom < 0 || r.ghostEvery < 1 || r.ghostEvery > 1000) return false;
  return std::all_of(r.ghost.begin(), r.ghost.end(), [&](const engine::Vec3& p) { return finite(p.x) && finite(p.y) && finite(p.z); });
}

// The reader of one file: every fault names the file and the field.
struct Reader {
  const std::string& file;
  std::string& error;
  bool Fail(const std::string& field, const std::string& what) {
    error = file + ": field \"" + field + "\": " + what;
    return false;
  }
  const Value* Need(const Value& obj, const std::string& key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      Fail(at + key, "missing");
      return nullptr;
    }
    return &*it;
  }
  bool String(const Value& obj, const std::string& key, std::string& out, const std::string& at = "") {
    const Value* v = Need(obj, key, at);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty()) return Fail(at + key, "not a name");
    out = v->get<std::string>();
    return true;
  }
  bool Float(const Value& obj, const std::string& key, float& out, const std::string& at = "") {
    const Value* v = Need(obj, key, at);
    if (!v) return false;
    return ReadFloat(*v, out) || Fail(at + key, "not a number");
  }
  bool Count(const Value& obj, const std::string& key, long long& out, const std::string& at = "") {
    const Value* v = Need(obj, key, at);
    if (!v) return false;
    if (!v->is_number_integer() || v->get<long long>() < 0) return Fail(at + key, "not a count (a whole number, 0 or more)");
    out = v->get<long long>();
    return true;
  }
};

uint64_t Fnv(uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  ok = static_cast<bool>(in);
  return text.str();
}

// Runs of equal steps (the same bits): held keys give long ones, the autopilot short ones.
template <class Fn>
void ForEachRun(const std::vector<Replay::Step>& input, Fn&& fn) {
  for (size_t i = 0; i < input.size();) {
    size_t n = 1;
    const Replay::Step& s = input[i];
    while (i + n < input.size() && std::memcmp(&input[i + n].x, &s.x, sizeof(float)) == 0 &&
           std::memcmp(&input[i + n].z, &s.z, sizeof(float)) == 0 && input[i + n].jumps == s.jumps)
      ++n;
    fn(n, s);
    i += n;
  }
}

}  // namespace

Value Replay::ToJson() const {
  Value j = Value::object();
  j["format"] = kFormat;
  j["version"] = retries.empty() ? 1 : kVersion;  // without retries any build reads it
  j["level"] = level;
  j["startLevel"] = startLevel;
  j["scene"] = scene;
  j["contentHash"] = contentHash;
  j["seed"] = seed;
  j["fixedStep"] = fixedStep;
  j["startClock"] = F(startClock);
  j["spent"] = F(spent);
  j["steps"] = input.size();
  Value runs = Value::array();
  ForEachRun(input, [&](size_t n, const Step& s) { runs.push_back(Value::array({n, F(s.x), F(s.z), s.jumps})); });
  j["input"] = std::move(runs);
  Value gs = Value::array();
  for (const Gate& g : gates) gs.push_back(Value{{"level", g.level}, {"step", g.step}, {"clock", F(g.clock)}});
  j["gates"] = std::move(gs);
  if (!retries.empty()) {
    Value rs = Value::array();
    for (const Retry& r : retries) rs.push_back(Value{{"step", r.step}, {"clock", F(r.clock)}});
    j["retries"] = std::move(rs);
  }
  Value pts = Value::array();
  for (const engine::Vec3& p : ghost) pts.push_back(Value::array({F(p.x), F(p.y), F(p.z)}));
  j["ghost"] = Value{{"from", ghostFrom}, {"every", ghostEvery}, {"points", std::move(pts)}};
  return j;
}

std::string Replay::ToText() const {
  // The same document as ToJson, keys in the same (sorted) order.
  TextWriter w;
  w.out.reserve(64 + input.size() * 12 + ghost.size() * 30 + gates.size() * 48);
  w.Char('{');
  w.Key("contentHash");
  w.String(contentHash);
  w.Key("fixedStep");
  w.Raw(Value(fixedStep).dump().c_str());
  w.Key("format");
  w.String(kFormat);
  w.Key("gates");
  w.Char('[');
  for (size_t i = 0; i < gates.size(); ++i) {
    if (i) w.Char(',');
    w.Raw("{\"clock\":");
    w.Float(gates[i].clock);
    w.Raw(",\"level\":");
    w.String(gates[i].level);
    w.Raw(",\"step\":");
    w.Number(gates[i].step);
    w.Char('}');
  }
  w.Char(']');
  w.Key("ghost");
  w.Raw("{\"every\":");
  w.Number(ghostEvery);
  w.Raw(",\"from\":");
  w.Number(ghostFrom);
  w.Raw(",\"points\":[");
  for (size_t i = 0; i < ghost.size(); ++i) {
    if (i) w.Char(',');
    w.Char('[');
    w.Float(ghost[i].x);
    w.Char(',');
    w.Float(ghost[i].y);
    w.Char(',');
    w.Float(ghost[i].z);
    w.Char(']');
  }
  w.Raw("]}");
  w.Key("input");
  w.Char('[');
  bool first = true;
  ForEachRun(input, [&](size_t n, const Step& s) {
    if (!first) w.Char(',');
    first = false;
    w.Char('[');
    w.Number(n);
    w.Char(',');
    w.Float(s.x);
    w.Char(',');
    w.Float(s.z);
    w.Char(',');
    w.Number(s.jumps);
    w.Char(']');
  });
  w.Char(']');
  w.Key("level");
  w.String(level);
  if (!retries.empty()) {
    w.Key("retries");
    w.Char('[');
    for (size_t i = 0; i < retries.size(); ++i) {
      if (i) w.Char(',');
      w.Raw("{\"clock\":");
      w.Float(retries[i].clock);
      w.Raw(",\"step\":");
      w.Number(retries[i].step);
      w.Char('}');
    }
    w.Char(']');
  }
  w.Key("scene");
  w.String(scene);
  w.Key("seed");
  w.Number(seed);
  w.Key("spent");
  w.Float(spent);
  w.Key("startClock");
  w.Float(startClock);
  w.Key("startLevel");
  w.String(startLevel);
  w.Key("steps");
  w.Number(input.size());
  w.Key("version");
  w.Number(retries.empty() ? 1 : kVersion);  // as ToJson: without retries any build reads it
  w.Raw("}\n");
  return std::move(w.out);
}

bool Replay::Parse(const std::string& text, const std::string& file, Replay& out, std::string& error) {
  // The form the game writes, read without a tree; anything else, or anything it would
  // refuse, goes through the general reader, which names the fault.
  if (Replay plain; ReadPlainReplay(text, plain) && ReadsBack(plain)) {
    out = std::move(plain);
    return true;
  }
  Reader r{file, error};
  Value doc;
  try {
    doc = Value::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    error = file + ": not a replay file (broken JSON at byte " + std::to_string(e.byte) + ")";
    return false;
  }
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat) {
    error = file + ": not a replay file (no \"format\": \"" + kFormat + "\")";
    return false;
  }
  long long version = 0;
  if (!r.Count(doc, "version", version)) return false;
  if (version < 1 || version > kVersion)
    return r.Fail("version", "version " + std::to_string(version) + " is not one this game reads (1 to " + std::to_string(kVersion) + ")");
  Replay p;
  long long seed = 0, steps = 0;
  if (!r.String(doc, "level", p.level) || !r.String(doc, "startLevel", p.startLevel) || !r.String(doc, "scene", p.scene) ||
      !r.String(doc, "contentHash", p.contentHash) || !r.Count(doc, "seed", seed) || !r.Float(doc, "startClock", p.startClock) ||
      !r.Float(doc, "spent", p.spent) || !r.Count(doc, "steps", steps))
    return false;
  if (seed > 0xffffffffll) return r.Fail("seed", "out of range");
  if (steps > kMaxSteps) return r.Fail("steps", "more than a run can hold (" + std::to_string(kMaxSteps) + ")");
  p.seed = static_cast<uint32_t>(seed);
  const Value* fixed = r.Need(doc, "fixedStep", "");
  if (!fixed) return false;
  if (!fixed->is_number() || !(fixed->get<double>() > 0) || fixed->get<double>() > 1) return r.Fail("fixedStep", "not a step length in seconds");
  p.fixedStep = fixed->get<double>();

  const Value* input = r.Need(doc, "input", "");
  if (!input) return false;
  if (!input->is_array()) return r.Fail("input", "not a list");
  for (size_t i = 0; i < input->size(); ++i) {
    const Value& run = (*input)[i];
    const std::string at = "input[" + std::to_string(i) + "]";
    if (!run.is_array() || run.size() != 4) return r.Fail(at, "not [count, x, z, jumps]");
    Step s;
    if (!run[0].is_number_integer() || run[0].get<long long>() < 1) return r.Fail(at, "count is not a whole number of steps");
    if (!ReadFloat(run[1], s.x) || !ReadFloat(run[2], s.z)) return r.Fail(at, "x or z is not a number");
    if (!(s.x * s.x + s.z * s.z <= 1.0001f)) return r.Fail(at, "the move is longer than 1");
    if (!run[3].is_number_integer() || run[3].get<long long>() < 0 || run[3].get<long long>() > 1000) return r.Fail(at, "jumps is not a count");
    s.jumps = run[3].get<int>();
    const long long n = run[0].get<long long>();
    if (static_cast<long long>(p.input.size()) + n > steps) return r.Fail(at, "more steps than \"steps\" says");
    p.input.insert(p.input.end(), static_cast<size_t>(n), s);
  }
  if (static_cast<long long>(p.input.size()) != steps) return r.Fail("input", "holds " + std::to_string(p.input.size()) + " steps, not " + std::to_string(steps));

  const Value* gates = r.Need(doc, "gates", "");
  if (!gates) return false;
  if (!gates->is_array() || gates->empty()) return r.Fail("gates", "not a list of gates");
  for (size_t i = 0; i < gates->size(); ++i) {
    const Value& g = (*gates)[i];
    const std::string at = "gates[" + std::to_string(i) + "].";
    if (!g.is_object()) return r.Fail("gates[" + std::to_string(i) + "]", "not {\"level\", \"step\", \"clock\"}");
    Gate gate;
    if (!r.String(g, "level", gate.level, at) || !r.Count(g, "step", gate.step, at) || !r.Float(g, "clock", gate.clock, at)) return false;
    if (gate.step > steps || (!p.gates.empty() && gate.step < p.gates.back().step)) return r.Fail(at + "step", "not in the run's steps, in order");
    p.gates.push_back(gate);
  }
  if (p.gates.back().level != p.level) return r.Fail("gates", "the last gate is not the gate of " + p.level);
  if (p.gates.back().step != steps) return r.Fail("steps", "the input does not end at the last gate");
  if (version >= 2) {
    const Value* retries = r.Need(doc, "retries", "");
    if (!retries) return false;
    if (!retries->is_array()) return r.Fail("retries", "not a list of retries");
    for (size_t i = 0; i < retries->size(); ++i) {
      const Value& v = (*retries)[i];
      const std::string at = "retries[" + std::to_string(i) + "].";
      if (!v.is_object()) return r.Fail("retries[" + std::to_string(i) + "]", "not {\"step\", \"clock\"}");
      Retry retry;
      if (!r.Count(v, "step", retry.step, at) || !r.Float(v, "clock", retry.clock, at)) return false;
      // One retry a step at most: the level is restarting until after the next step.
      if (retry.step < 1 || retry.step >= steps || (!p.retries.empty() && retry.step <= p.retries.back().step))
        return r.Fail(at + "step", "not in the run's steps, in order");
      p.retries.push_back(retry);
    }
  }

  const Value* ghost = r.Need(doc, "ghost", "");
  if (!ghost) return false;
  if (!ghost->is_object()) return r.Fail("ghost", "not {\"from\", \"every\", \"points\"}");
  long long every = 0;
  if (!r.Count(*ghost, "from", p.ghostFrom, "ghost.") || !r.Count(*ghost, "every", every, "ghost.")) return false;
  if (every < 1 || every > 1000) return r.Fail("ghost.every", "not a number of steps");
  p.ghostEvery = static_cast<int>(every);
  const Value* pts = r.Need(*ghost, "points", "ghost.");
  if (!pts) return false;
  if (!pts->is_array()) return r.Fail("ghost.points", "not a list");
  for (size_t i = 0; i < pts->size(); ++i) {
    const Value& v = (*pts)[i];
    engine::Vec3 pt;
    if (!v.is_array() || v.size() != 3 || !ReadFloat(v[0], pt.x) || !ReadFloat(v[1], pt.y) || !ReadFloat(v[2], pt.z))
      return r.Fail("ghost.points[" + std::to_string(i) + "]", "not [x, y, z]");
    p.ghost.push_back(pt);
  }
  out = std::move(p);
  return true;
}

bool Replay::Load(const std::string& path, Replay& out, std::string& error) {
  const FileStamp stamp = StampOf(path);
  auto& cache = LoadedReplays();
  if (auto it = cache.find(path); it != cache.end() && stamp.exists && it->second.stamp == stamp) {
    out = it->second.run;
    return true;
  }
  bool ok = false;
  const std::string text = ReadAll(path, ok);
  if (!ok) {
    error = path + ": cannot be read (" + std::strerror(errno) + ")";
    cache.erase(path);
    return false;
  }
  if (!Parse(text, path, out, error)) {
    cache.erase(path);
    return false;
  }
  // Kept only when nothing changed the file while it was read, and it is not too new.
  if (Settled(stamp) && StampOf(path) == stamp)
    cache[path] = {stamp, out};
  else
    cache.erase(path);
  return true;
}

bool Replay::Save(const std::string& path, std::string& error) const {
  const std::string text = ToText();
  std::string what;
  if (engine::WriteFileAtomically(std::filesystem::path(path).parent_path().string(), path, text, what)) {
    // Kept as written (the map and the ghost ask at every gate); the file is new, a
    // rename, so its inode tells it from any later one.
    if (const FileStamp stamp = StampOf(path); stamp.exists && ReadsBack(*this))
      LoadedReplays()[path] = {stamp, *this};
    else
      LoadedReplays().erase(path);
    return true;
  }
  error = "could not save the replay " + path + ": " + what + " (" + std::strerror(errno) + ")";
  return false;
}

std::string Replay::Directory() { return engine::PlayerPrefs::directory() + "/replays"; }

std::string Replay::PathFor(const std::string& level) {
  // Level names come from the game's own data; anything else is kept out of the path.
  std::string safe;
  for (char c : level) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return Directory() + "/" + safe + ".json";
}

std::string Replay::ContentHash(const std::string& scene) {
  // Hashed once while none of its files changes: every gate of a run asks again.
  auto& cache = HashedScenes();
  const std::string key = engine::Resources::ScenePath(scene) + "\n" + engine::Resources::ResourcePath("Database");
  if (auto it = cache.find(key); it != cache.end()) {
    bool same = true;
    for (const auto& [path, stamp] : it->second.files) same = same && StampOf(path) == stamp;
    std::vector<std::string> configs;
    try {
      if (Database* db = Database::instance())
        for (NewLevelConfig* c : db->LevelConfigs)
          if (c) configs.push_back(engine::Resources::ResourcePath(c->levelName()));
    } catch (const std::exception&) {
    }
    // The level list belongs to the database loaded now, not only to files.
    const auto& files = it->second.files;
    same = same && files.size() >= configs.size() &&
           std::equal(configs.begin(), configs.end(), files.end() - static_cast<long>(configs.size()),
                      [](const std::string& a, const auto& b) { return a == b.first; });
    if (same) return it->second.hash;
  }
  std::string hash = HashContent(scene);
  return hash;
}

std::string Replay::HashContent(const std::string& scene) {
  namespace fs = std::filesystem;
  std::vector<std::string> files{engine::Resources::ScenePath(scene), engine::Resources::ResourcePath("Database")};
  // The templates the scene places, and those they place in turn (by name, sorted): the
  // menu's own templates are no part of the level.
  std::set<std::string> templates;
  std::vector<std::string> open{files.front()};
  while (!open.empty()) {
    bool ok = false;
    const std::string text = ReadAll(open.back(), ok);
    open.pop_back();
    Value doc;
    try {
      doc = Value::parse(text);
    } catch (const nlohmann::json::exception&) {
      continue;  // a broken file still counts by its bytes
    }
    std::vector<const Value*> stack{&doc};
    while (!stack.empty()) {
      const Value* v = stack.back();
      stack.pop_back();
      if (v->is_object()) {
        for (const char* key : {"template", "$template"}) {
          auto it = v->find(key);
          if (it != v->end() && it->is_string() && templates.insert(it->get<std::string>()).second)
            open.push_back(engine::Resources::TemplatePath(it->get<std::string>()));
        }
      }
      if (v->is_structured())
        for (const Value& c : *v) stack.push_back(&c);
    }
  }
  for (const std::string& t : templates) files.push_back(engine::Resources::TemplatePath(t));
  try {
    if (Database* db = Database::instance())
      for (NewLevelConfig* c : db->LevelConfigs)
        if (c) files.push_back(engine::Resources::ResourcePath(c->levelName()));
  } catch (const std::exception&) {
  }
  uint64_t h = 14695981039346656037ull;
  HashedScene entry;
  for (const std::string& f : files) {
    bool ok = false;
    entry.files.emplace_back(f, StampOf(f));
    h = Fnv(h, fs::path(f).filename().string());
    h = Fnv(h, ReadAll(f, ok));
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  entry.hash = buf;
  // Kept only when nothing changed a file while it was read.
  bool steady = true;
  for (const auto& [path, stamp] : entry.files) steady = steady && (!stamp.exists || Settled(stamp)) && StampOf(path) == stamp;
  const std::string key = engine::Resources::ScenePath(scene) + "\n" + engine::Resources::ResourcePath("Database");
  if (steady)
    HashedScenes()[key] = entry;
  else
    HashedScenes().erase(key);
  return entry.hash;
}

}  // namespace game
