#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiFormat.h"

namespace engine {

// The language the player reads. Texts are written in English in scenes and code; the
// English text is the key, and assets/lang/CODE.json gives each key's text in CODE
// ("texts": {"Play": "Jogar"}; English needs none). A text a language lacks shows in English (development
// builds warn once per text); a text no file knows (a number, a name) shows as it is.
// The language is the process's: the UI module picks it at start from the preference
// "language" or, without one, from the system locale; the settings change it.
class Localization {
 public:
  static constexpr const char* kPrefsKey = "language";
  static constexpr const char* kEnglish = "en";
  // Every language with a file, English first.
  static const std::vector<std::string>& Languages();

  // "pt_BR.UTF-8", "pt-BR" or "pt" give "pt-BR"; anything else (C, POSIX, de_DE) "en".
  static std::string FromLocale(const std::string& locale);
  // The system's locale: what the platform reported (the browser's navigator.language),
  // else LC_ALL, LC_MESSAGES or LANG, the first one set.
  static std::string SystemLocale();
  static void SetSystemLocale(const std::string& locale);

  // The stored choice when it names a language, else the system's.
  static std::string Preferred(const std::string& stored);
  // Switches the language; an unknown code falls back to English with a warning.
  static void Use(const std::string& code);
  static const std::string& current();

  // `key` in the current language.
  static std::string Translate(const std::string& key);
  // A number as the reader reads it: "160,0" in Portuguese, "160.0" in English (the
  // file's "numbers" marks). Every number shown goes through here; files and log lines
  // keep UiFormat's dot.
  static std::string Number(double value, const std::string& pattern);
  // Translates `pattern` and fills it with `value` ("{0:0.0} s"), numbers marked as Number does.
  static std::string Format(const std::string& pattern, const Value& value);
  // The current language's marks.
  static NumberMarks Marks();
  // Translates `pattern` and puts `argument` where it says "{0}".
  static std::string Fill(const std::string& pattern, const std::string& argument);
  // Whether the file of `code` gives a text for `key` (for the checks of the shipped texts).
  static bool Has(const std::string& code, const std::string& key);
  // Reads the files again on next use (after the assets folder changed).
  static void Forget();
};

}  // namespace engine
