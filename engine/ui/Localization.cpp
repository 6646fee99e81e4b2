#include "engine/ui/Localization.h"

#include <cstdlib>
#include <exception>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadError.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// The process's language state: code metadata of a kind (which files exist) plus the
// player's choice, read by every text drawn.
struct State {
  std::string current = Localization::kEnglish;
  std::string systemLocale;  // empty: ask the environment
  std::map<std::string, Table> tables;  // by "ROOT|CODE", read on first use
  std::map<std::string, NumberMarks> marks;  // the same files' "numbers"
  std::set<std::string> warned;
};

State& S() {
  static State s;
  return s;
}

std::string FilePath(const std::string& code) { return Resources::root() + "/lang/" + code + ".json"; }

// A missing or broken file gives an empty table (every text then shows in English) and
// one line naming the file and the field.
// "numbers": {"decimal": ",", "group": "."}: the marks a language reads numbers with
// (a dot and a comma without it). A wrong one keeps the default, with a line.
NumberMarks ReadMarks(const Value& doc, const std::string& path) {
  NumberMarks marks;
  if (!doc.contains("numbers")) return marks;
  const Value& numbers = doc["numbers"];
  if (!numbers.is_object()) {
    Log::Warning(LoadError(path, "", "numbers", "expected an object such as {\"decimal\": \",\", \"group\": \".\"}").what());
    return marks;
  }
  for (const char* field : {"decimal", "group"}) {
    if (!numbers.contains(field)) continue;
    const Value& mark = numbers[field];
    if (!mark.is_string() || mark.get<std::string>().size() != 1) {
      Log::Warning(LoadError(path, "", std::string("numbers.") + field, "expected one character such as \",\"").what());
      continue;
    }
    (std::string(field) == "decimal" ? marks.decimal : marks.group) = mark.get<std::string>()[0];
  }
  return marks;
}

Table ReadTable(const std::string& code, NumberMarks& marks) {
  Table table;
  const std::string path = FilePath(code);
  try {
    Value doc = JsonFile::Read(path);
    if (doc.is_object()) marks = ReadMarks(doc, path);
    if (!doc.is_object() || !doc.contains("texts") || !doc["texts"].is_object())
      throw LoadError(path, "", "texts", "expected an object of texts by their English key");
    for (auto& [key, text] : doc["texts"].items()) {
      if (!text.is_string()) {
        Log::Warning(LoadError(path, "", "texts." + key, "expected a string").what());
        continue;
      }
      table[key] = text.get<std::string>();
    }
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
  return table;
}

const Table& TableOf(const std::string& code) {
  const std::string id = Resources::root() + "|" + code;
  auto it = S().tables.find(id);
  if (it == S().tables.end()) it = S().tables.emplace(id, ReadTable(code, S().marks[id])).first;
  return it->second;
}

const NumberMarks& MarksOf(const std::string& code) {
  TableOf(code);
  return S().marks[Resources::root() + "|" + code];
}

bool HasLetter(const std::string& text) {
  for (unsigned char c : text)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) return true;
  return false;
}

}  // namespace

const std::vector<std::string>& Localization::Languages() {
  static const std::vector<std::string> codes{kEnglish, "pt-BR"};
  return codes;
}

std::string Localization::FromLocale(const std::string& locale) {
  // Only the language part matters while one Portuguese is offered: pt_PT reads pt-BR
  // rather than English.
  if (locale.size() >= 2 && (locale[0] == 'p' || locale[0] == 'P') && (locale[1] == 't' || locale[1] == 'T') &&
      (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.'))
    return "pt-BR";
  return kEnglish;
}

std::string Localization::SystemLocale() {
  if (!S().systemLocale.empty()) return S().systemLocale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

void Localization::SetSystemLocale(const std::string& locale) { S().systemLocale = locale; }

std::string Localization::Preferred(const std::string& stored) {
  for (const auto& code : Languages())
    if (code == stored) return code;
  return FromLocale(SystemLocale());
}

void Localization::Use(const std::string& code) {
  for (const auto& known : Languages())
    if (known == code) {
      S().current = code;
      return;
    }
  Log::Warning("Unknown language \"" + code + "\": showing English");
  S().current = kEnglish;
}

const std::string& Localization::current() { return S().current; }

std::string Localization::Translate(const std::string& key) {
  // The keys are the English texts: English needs no file.
  if (key.empty() || S().current == kEnglish || !HasLetter(key)) return key;
  const Table& mine = TableOf(S().current);
  auto it = mine.find(key);
  if (it != mine.end()) return it->second;
  const Table& english = TableOf(kEnglish);
  auto en = english.find(key);
  if (en == english.end()) return key;  // not a text of ours: a name, a composed line
  if (Platform::isDevelopmentBuild() && S().warned.insert(S().current + "|" + key).second)
    Log::Warning(FilePath(S().current) + ": field \"texts\": no text for \"" + key + "\": shown in English");
  return en->second;
}

std::string Localization::Fill(const std::string& pattern, const std::string& argument) {
  std::string out = Translate(pattern);
  const auto at = out.find("{0}");
  if (at != std::string::npos) out.replace(at, 3, argument);
  return out;
}

NumberMarks Localization::Marks() {
  if (S().current == kEnglish) return {};
  return MarksOf(S().current);
}

std::string Localization::Number(double value, const std::string& pattern) { return UiFormat::FormatNumber(value, pattern, Marks()); }

std::string Localization::Format(const std::string& pattern, const Value& value) {
  return UiFormat::Format(Translate(pattern), value, Marks());
}

bool Localization::Has(const std::string& code, const std::string& key) {
  const Table& t = TableOf(code);
  return t.find(key) != t.end();
}

void Localization::Forget() {
  S().tables.clear();
  S().marks.clear();
  S().warned.clear();
}

}  // namespace engine
