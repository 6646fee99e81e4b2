// The two languages: every text the shipped assets show has both translations, the
// locale and the stored choice pick the language, a text a language lacks falls back to
// English, and the settings' language choice reaches the menu's texts and the store.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFormat.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/RunSummary.h"
#include "tests/support/ScratchDir.h"

using namespace uitest;

namespace {

// Texts the code places itself (the rest come from the asset files, read below).
const char* const kCodeTexts[] = {
    "seconds lost", "bonus seconds", "The clock ran out.", "The ball fell.", "All levels cleared!", "Level {0}",
    "{0} cleared", "{0} s left", "{0} s carried on", "took {0} s", "gained {0} s", "Level", "Time", "Best",
    "Yes", "No", "Ok", "Cancel", "Score : {0}", "{0} or {1}", "Arrows",
    "Your progress is not being saved. Free some disk space or make {0} writable; the game keeps trying."};

bool HasLetter(const std::string& s) { return std::regex_search(s, std::regex("[A-Za-z]")) || s.find('\xC3') != std::string::npos; }

// Every player-facing text of a data file: the fields the game shows as they are.
void CollectTexts(const nlohmann::json& v, const std::string& file, std::map<std::string, std::string>& out) {
  static const std::map<std::string, std::vector<std::string>> shown{
      {"Text", {"text"}}, {"BoundText", {"format"}}, {"ModalPrompt", {"title", "message"}}, {"LevelHint", {"text"}},
      {"KeyHint", {"pattern"}}};
  if (v.is_object()) {
    auto type = v.find("type");
    auto fields = v.find("fields");
    if (type != v.end() && type->is_string() && fields != v.end() && fields->is_object()) {
      auto it = shown.find(type->get<std::string>());
      if (it != shown.end())
        for (const auto& name : it->second) {
          auto f = fields->find(name);
          if (f != fields->end() && f->is_string() && HasLetter(f->get<std::string>())) out.emplace(f->get<std::string>(), file);
        }
    }
    for (const auto& [k, child] : v.items()) CollectTexts(child, file, out);
  } else if (v.is_array()) {
    for (const auto& child : v) CollectTexts(child, file, out);
  }
}

class LanguageTest : public UiFixture {
 protected:
  void TearDown() override {
    Localization::Use(Localization::kEnglish);
    Localization::SetSystemLocale("");
    Platform::ResetDevelopmentBuild();
    UiFixture::TearDown();
    Localization::Forget();
  }
};

TEST_F(LanguageTest, EveryShippedTextHasBothLanguages) {
  Resources::SetRoot(Repo() + "/assets");
  Localization::Forget();
  std::map<std::string, std::string> texts;  // text -> a file that shows it
  for (const char* folder : {"scenes", "templates", "resources"})
    for (const auto& entry : fs::directory_iterator(Repo() + "/assets/" + folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      CollectTexts(nlohmann::json::parse(in), entry.path().filename().string(), texts);
    }
  for (const char* t : kCodeTexts) texts.emplace(t, "code");
  ASSERT_GT(texts.size(), 50u);  // the walk found the menus, not nothing
  for (const auto& code : Localization::Languages())
    for (const auto& [text, file] : texts) EXPECT_TRUE(Localization::Has(code, text)) << code << ": \"" << text << "\" from " << file;

  // Both files list the same keys, and English shows each key as it is written.
  for (const auto& code : Localization::Languages()) {
    std::ifstream in(Repo() + "/assets/lang/" + code + ".json");
    const auto doc = nlohmann::json::parse(in);
    EXPECT_EQ(doc["language"], code);
    for (const auto& [key, value] : doc["texts"].items()) {
      for (const auto& other : Localization::Languages()) EXPECT_TRUE(Localization::Has(other, key)) << other << " lacks \"" << key << "\"";
      if (code == Localization::kEnglish) {
        EXPECT_EQ(value, key);
      }
    }
  }
}

TEST_F(LanguageTest, TheLocaleNamesTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt_BR.UTF-8", "pt-BR"}, {"pt-BR", "pt-BR"}, {"pt", "pt-BR"}, {"pt_PT", "pt-BR"}, {"PT-br", "pt-BR"},
      {"en_US.UTF-8", "en"},    {"C", "en"},        {"POSIX", "en"}, {"", "en"},          {"de_DE", "en"},
      {"ptx", "en"},            {"p", "en"}};
  for (auto [locale, code] : cases) EXPECT_EQ(Localization::FromLocale(locale), code) << locale;

  // A stored language wins over the locale; a stored value that names none does not.
  Localization::SetSystemLocale("pt_BR.UTF-8");
  EXPECT_EQ(Localization::Preferred(""), "pt-BR");
  EXPECT_EQ(Localization::Preferred("en"), "en");
  EXPECT_EQ(Localization::Preferred("klingon"), "pt-BR");
  Localization::SetSystemLocale("en_GB");
  EXPECT_EQ(Localization::Preferred("pt-BR"), "pt-BR");
}

// A language file that lacks a text shows it in English; development builds say so once.
TEST_F(LanguageTest, AMissingTextFallsBackToEnglishAndWarnsOnlyInDevelopment) {
  const std::string root = testsupport::ScratchDir("lang");
  fs::create_directories(root + "/lang");
  std::ofstream(root + "/lang/en.json") << R"({"texts": {"Play": "Play", "Quit": "Quit"}})";
  std::ofstream(root + "/lang/pt-BR.json") << R"({"texts": {"Play": "Jogar"}})";
  for (bool development : {true, false}) {
    rt.reset();
    Resources::SetRoot(root);
    rt = std::make_unique<Runtime>();
    Localization::Forget();
    Platform::setDevelopmentBuild(development);
    Localization::Use("pt-BR");
    LogCapture log;
    GameObject* go = GameObject::Create("Label");
    go->AddComponent<RectTransform>();
    Text* text = go->AddComponent<Text>();
    text->text = "Play";
    EXPECT_EQ(text->shownText(), "Jogar");
    EXPECT_EQ(text->text, "Play");  // the key stays: a later switch shows the new language
    text->text = "Quit";
    EXPECT_EQ(text->shownText(), "Quit");
    EXPECT_EQ(text->shownText(), "Quit");
    text->text = "12.5 s left by Ana";  // no file knows it: shown as it is, silently
    EXPECT_EQ(text->shownText(), "12.5 s left by Ana");
    EXPECT_EQ(log.Count(LogLevel::Warning), development ? 1 : 0) << development;
    if (development) {
      EXPECT_TRUE(log.Contains("lang/pt-BR.json: field \"texts\": no text for \"Quit\": shown in English"));
    }
    Localization::Use("en");
    text->text = "Play";
    EXPECT_EQ(text->shownText(), "Play");
  }
}

TEST_F(LanguageTest, ABrokenLanguageFileIsOneLineAndTextsStayEnglish) {
  struct Case {
    const char* content;
    const char* field;
  } cases[] = {{"{\"texts\": ", ""}, {"{\"texts\": [\"Jogar\"]}", "field \"texts\""}, {"[]", "field \"texts\""},
               {"{\"texts\": {\"Play\": 3, \"Quit\": \"Sair\"}}", "field \"texts.Play\""}};
  const std::string root = testsupport::ScratchDir("lang");
  fs::create_directories(root + "/lang");
  std::ofstream(root + "/lang/en.json") << R"({"texts": {"Play": "Play", "Quit": "Quit"}})";
  Resources::SetRoot(root);
  for (const auto& c : cases) {
    std::ofstream(root + "/lang/pt-BR.json", std::ios::trunc) << c.content;
    Localization::Forget();
    Localization::Use("pt-BR");
    LogCapture log;
    EXPECT_EQ(Localization::Translate("Play"), "Play") << c.content;
    EXPECT_EQ(Localization::Translate("Quit"), std::string(c.field) == "field \"texts.Play\"" ? "Sair" : "Quit") << c.content;
    int lines = 0;
    for (const auto& e : log.entries)
      if (e.message.find("pt-BR.json") != std::string::npos && e.message.find(c.field) != std::string::npos &&
          e.message.find("no text for") == std::string::npos)
        ++lines;
    EXPECT_EQ(lines, 1) << c.content;
  }
  Localization::Forget();
  Localization::Use("xx-YY");  // not a language of the game
  EXPECT_EQ(Localization::current(), "en");
}

// The shipped menu: the PT choice turns its texts Portuguese at once, is stored, and
// the settings' EN choice brings English back.
TEST_F(LanguageTest, TheSettingsLanguageChoiceShowsAndIsStored) {
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  auto* title = Find("MenuUI/Settings/Panel/Title")->GetComponent<Text>();
  auto* pt = Find("MenuUI/Settings/Panel/Language/pt-BR")->GetComponent<Button>();
  auto* en = Find("MenuUI/Settings/Panel/Language/en")->GetComponent<Button>();
  ASSERT_TRUE(title && pt && en);
  Find("MenuUI")->GetComponent<ConfigUI>()->Open();
  Frames(1);
  EXPECT_EQ(title->shownText(), "Settings");
  pt->Press();
  Frames(1);
  EXPECT_EQ(title->shownText(), "Ajustes");
  EXPECT_EQ(PlayerPrefs::GetString("language"), "pt-BR");
  EXPECT_TRUE(Find("MenuUI/Settings/Panel/Language/pt-BR/Picked")->activeSelf());
  EXPECT_FALSE(Find("MenuUI/Settings/Panel/Language/en/Picked")->activeSelf());
  en->Press();
  Frames(1);
  EXPECT_EQ(title->shownText(), "Settings");
  EXPECT_EQ(PlayerPrefs::GetString("language"), "en");

  LogCapture log;
  Find("MenuUI")->GetComponent<ConfigUI>()->SetLanguage("fr");
  EXPECT_TRUE(log.Contains("\"fr\" is not a language of the game", LogLevel::Error));
  EXPECT_EQ(PlayerPrefs::GetString("language"), "en");
}

// Numbers as each language reads them, from the shipped language files: Portuguese
// writes a decimal comma and groups with dots; literal text keeps its own marks; what
// is stored (the general form) keeps the dot whatever the language.
TEST_F(LanguageTest, NumbersReadWithTheLanguagesMarks) {
  Resources::SetRoot(Repo() + "/assets");
  Localization::Forget();
  const struct {
    const char* language;
    double value;
    const char *pattern, *shown;
  } numbers[] = {{"en", 160, "0.0", "160.0"},        {"pt-BR", 160, "0.0", "160,0"},         {"pt-BR", 13.94, "0.0", "13,9"},
                 {"en", 1234.5, "N1", "1,234.5"},    {"pt-BR", 1234.5, "N1", "1.234,5"},     {"pt-BR", 1234567, "#,##0", "1.234.567"},
                 {"pt-BR", 0.5, "P0", "50 %"},       {"pt-BR", 0.125, "P1", "12,5 %"},       {"pt-BR", 7, "00", "07"},
                 {"pt-BR", -2.25, "0.0;0.0", "2,3"}, {"pt-BR", 1.5, "'v.'0.0", "v.1,5"},     {"pt-BR", 42.5, "", "42,5"},
                 {"pt-BR", 1.5, "F2", "1,50"},       {"en", 1.5, "F2", "1.50"}};
  for (const auto& n : numbers) {
    Localization::Use(n.language);
    EXPECT_EQ(Localization::Number(n.value, n.pattern), n.shown) << n.language << " " << n.value << " as \"" << n.pattern << "\"";
  }
  const struct {
    const char* language;
    double value;
    const char *pattern, *shown;
  } texts[] = {{"pt-BR", 160, "{0:0.0} s", "160,0 s"}, {"en", 160, "{0:0.0} s", "160.0 s"}, {"pt-BR", 0.6, "{0:P0}", "60 %"},
               {"pt-BR", -300, "{0:0.0;0.0}", "300,0"}};
  for (const auto& t : texts) {
    Localization::Use(t.language);
    const std::string shown = Localization::Format(t.pattern, Value(t.value));
    EXPECT_EQ(shown, t.shown) << t.language << " " << t.pattern;
  }
  // The run summary's times and best times.
  Localization::Use("pt-BR");
  EXPECT_EQ(RunSummary::ClockText(-13.94f), "+13,9 s");
  EXPECT_EQ(RunSummary::ClockText(160.f), "160,0 s");
  EXPECT_EQ(UiFormat::FormatGeneral(42.5f), "42.5");
  EXPECT_EQ(UiFormat::FormatNumber(160, "0.0"), "160.0");
}

// A language file's marks that are not one character each: one line naming the file and
// the field, and numbers keep the dot; the file's texts still show.
TEST_F(LanguageTest, ABrokenNumbersFieldIsOneLineAndNumbersKeepTheDot) {
  const struct {
    const char* numbers;
    const char* field;
  } cases[] = {{"{\"decimal\": \",,\"}", "numbers.decimal"}, {"{\"group\": 3}", "numbers.group"}, {"\",\"", "field \"numbers\""}};
  const std::string root = testsupport::ScratchDir("marks");
  fs::create_directories(root + "/lang");
  std::ofstream(root + "/lang/en.json") << R"({"texts": {"Play": "Play"}})";
  Resources::SetRoot(root);
  for (const auto& c : cases) {
    std::ofstream(root + "/lang/pt-BR.json", std::ios::trunc) << "{\"numbers\": " << c.numbers << R"(, "texts": {"Play": "Jogar"}})";
    Localization::Forget();
    Localization::Use("pt-BR");
    LogCapture log;
    EXPECT_EQ(Localization::Number(1.5, "0.0"), "1.5") << c.numbers;
    EXPECT_EQ(Localization::Translate("Play"), "Jogar") << c.numbers;
    int lines = 0;
    for (const auto& e : log.entries)
      if (e.message.find("pt-BR.json") != std::string::npos && e.message.find(c.field) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << c.numbers;
  }
}

// The shipped menu in Portuguese: the time in hand and the settings' values read with a
// comma as soon as the language is picked.
TEST_F(LanguageTest, TheMenusNumbersTakeTheCommaWithTheLanguage) {
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  auto* total = Find("MenuUI/Total/Value")->GetComponent<Text>();
  ASSERT_NE(total, nullptr);
  const std::string english = total->text;
  ASSERT_NE(english.find('.'), std::string::npos) << english;
  Find("MenuUI")->GetComponent<ConfigUI>()->SetLanguage("pt-BR");
  Frames(1);
  std::string portuguese = english;
  std::replace(portuguese.begin(), portuguese.end(), '.', ',');
  EXPECT_EQ(total->text, portuguese);
  Find("MenuUI")->GetComponent<ConfigUI>()->SetLanguage("en");
  Frames(1);
  EXPECT_EQ(total->text, english);
}

// The real program: the locale picks the language on a first start; a choice made in
// the settings is stored and outlives a restart under any locale.
std::string RunGame(const std::string& prefs, const std::string& locale, const std::string& calls) {
  const std::string cmd = "LC_ALL= LC_MESSAGES= LANG=" + locale + " " + TILTRUN_BINARY + " --scene Menu --headless --frames 12 --trace --prefs " +
                          prefs + " " + calls + " --call 10:MenuUI:Refresh";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  pclose(p);
  std::istringstream lines(out);
  std::string line, language;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "publish" && j.value("member", "") == "language") language = j["value"];
  }
  return language;
}

TEST(LanguageRun, TheLocaleChoosesFirstAndAStoredChoiceOutlivesARestart) {
  const std::string prefs = testsupport::ScratchDir("langrun");
  EXPECT_EQ(RunGame(prefs, "pt_BR.UTF-8", ""), "pt-BR");
  EXPECT_EQ(RunGame(prefs, "en_US.UTF-8", ""), "en");  // nothing was stored: the locale still decides
  EXPECT_EQ(RunGame(prefs, "en_US.UTF-8", "--call 5:MenuUI:SetLanguage:pt-BR"), "pt-BR");
  EXPECT_EQ(RunGame(prefs, "en_US.UTF-8", ""), "pt-BR");
  EXPECT_EQ(RunGame(prefs, "pt_BR.UTF-8", "--call 5:MenuUI:SetLanguage:en"), "en");
  EXPECT_EQ(RunGame(prefs, "pt_BR.UTF-8", ""), "en");
}

}  // namespace
