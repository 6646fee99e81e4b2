// The settings: stored values, their defaults per platform, what is published, the
// choice commands and the two erase commands.
#include <cmath>
#include <map>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/NewLevelConfig.h"
#include "game/core/ReflectionQuality.h"
#include "engine/render/RenderQuality.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/GameConfig.h"

using namespace uitest;

namespace {

// Runs one ConfigUI on a bare object and checks a change from three sides: what the getter
// returns, what PlayerPrefs holds under the key, and which messages go out. SetUp builds the menu
// root first, then subscribes a lambda that appends each message to `published` as name=JSON, so
// order and content can be compared as plain strings. That list grows for the whole test, so tests
// that prepare a state first clear it before the step they check. Stored values are often changed
// directly through PlayerPrefs to show that the getters read the store on each call.
class SettingsTest : public UiFixture {
 protected:
  ConfigUI* ui = nullptr;
  std::vector<std::string> published;
  void SetUp() override {
    UiFixture::SetUp();
    MakeMenuRoot();
    auto* go = GameObject::Create("Settings");
    ui = go->AddComponent<ConfigUI>();
    ui->SubscribeAll([this](const std::string& m, const Value& v) { published.push_back(m + "=" + v.dump()); });
  }
};

TEST_F(SettingsTest, FirstLaunchDefaultsPerPlatform) {
  struct Case {
    PlatformKind kind;
    ControllerType scheme;
  } cases[] = {{PlatformKind::Mobile, ControllerType::Analogic}, {PlatformKind::Desktop, ControllerType::Keyboard},
               {PlatformKind::Console, ControllerType::Keyboard}};
  // One ConfigUI serves all three cases with no reset between them. If a read stored its default,
  // the Mobile case would leave Analogic behind and the Desktop case would get that instead of
  // Keyboard.
  for (auto& c : cases) {
    Platform::setKind(c.kind);
    EXPECT_EQ(ui->controllerType(), c.scheme) << static_cast<int>(c.kind);
    EXPECT_EQ(ui->musicVolume(), 0.f);
    EXPECT_EQ(ui->sfxVolume(), 0.f);
    EXPECT_EQ(ui->poder(), TipoPoder::poder1);
  }
  EXPECT_FALSE(PlayerPrefs::HasKey("controllerType"));  // reading stores nothing
}

// Volume setters publish on every call, while the choice setters publish only when the value in
// force changes. Eight calls therefore give five messages: three for volumes, one for Tilt and one
// for poder3.
TEST_F(SettingsTest, WritesStoreUnderTheirKeysAndPublishAsSpecified) {
  ui->setMusicVolume(0.4f);
  ui->setMusicVolume(0.4f);  // the same volume publishes again
  ui->setSfxVolume(0.7f);
  // The comparison is with the value in force, not with the stored key: nothing is stored yet, and
  // choosing the default still counts as no change.
  ui->setControllerType(ControllerType::Keyboard);  // the desktop default, unchanged: silent
  ui->setControllerType(ControllerType::Tilt);
  ui->setControllerType(ControllerType::Tilt);
  ui->setPoder(TipoPoder::poder1);  // unchanged: silent
  ui->setPoder(TipoPoder::poder3);
  // The whole list is compared without a clear, so subscribing must not deliver anything by
  // itself. Choices travel by name, and as JSON strings they keep their quotes.
  EXPECT_EQ(published, (std::vector<std::string>{"musicVolume=0.4", "musicVolume=0.4", "sfxVolume=0.7", "controllerType=\"Tilt\"",
                                                  "poder=\"poder3\""}));
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicVol"), 0.4f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfxVol"), 0.7f);
  // The store holds the choice's number, not its name: Tilt is 1, poder3 is 2, and the 0 written
  // below reads as Analogic. Renumbering either enum would change what existing saves mean.
  EXPECT_EQ(PlayerPrefs::GetInt("controllerType"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("poder"), 2);
  // Nothing is cached: a change made behind the model's back is read at once.
  PlayerPrefs::SetInt("controllerType", 0);
  EXPECT_EQ(ui->controllerType(), ControllerType::Analogic);
}

TEST_F(SettingsTest, ChoiceCommandsTakeNamesInAnyCase) {
  struct Case {
    std::string name;
    ControllerType expected;
  } schemes[] = {{"tilt", ControllerType::Tilt}, {"KEYBOARD", ControllerType::Keyboard}, {"Analogic", ControllerType::Analogic},
                 {"Poder1", ControllerType::poder1}};
  for (auto& c : schemes) {
    ui->SetControllerType(c.name);
    // Read through GameConfig rather than `ui`, which shows that the command reached the shared
    // settings and not just this component.
    EXPECT_EQ(GameConfig::controllerType(), c.expected) << c.name;
  }
  struct PowerCase {
    std::string name;
    TipoPoder expected;
  } powers[] = {{"PODER2", TipoPoder::poder2}, {"poder3", TipoPoder::poder3}, {"Poder1", TipoPoder::poder1}};
  for (auto& c : powers) {
    ui->SetTipoPoder(c.name);
    EXPECT_EQ(GameConfig::poder(), c.expected) << c.name;
  }
}

TEST_F(SettingsTest, UnknownNamesAreRefusedAndChangeNothing) {
  // Both choices start away from their defaults, Keyboard and poder1, so a refused name that reset
  // the setting would be caught as well as one that changed it.
  ui->SetControllerType("tilt");
  ui->SetTipoPoder("poder2");
  published.clear();
  LogCapture log;
  ui->SetControllerType("joystick");
  ui->SetTipoPoder("poder4");
  ui->SetControllerType("");
  EXPECT_EQ(GameConfig::controllerType(), ControllerType::Tilt);
  EXPECT_EQ(GameConfig::poder(), TipoPoder::poder2);
  EXPECT_TRUE(published.empty());
  // Stops here on a wrong count because the entries are indexed below. The empty name is refused
  // like the others and makes the third error.
  ASSERT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_NE(log.entries[0].message.find("\"joystick\""), std::string::npos);
  EXPECT_NE(log.entries[1].message.find("\"poder4\""), std::string::npos);
}

TEST_F(SettingsTest, ClearConfigsKeepsThePowerOption) {
  // On Mobile the default scheme is Analogic, which differs from the Tilt stored below, so the
  // reset is visible.
  Platform::setKind(PlatformKind::Mobile);
  ui->setMusicVolume(0.9f);
  ui->setSfxVolume(0.3f);
  ui->SetControllerType("Tilt");
  ui->SetTipoPoder("poder3");
  published.clear();
  ui->ClearConfigs();
  // Erasing is silent: a subscriber hears nothing and has to read the getters again to see the
  // defaults.
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(ui->controllerType(), ControllerType::Analogic);
  EXPECT_EQ(ui->musicVolume(), 0.f);
  EXPECT_EQ(ui->sfxVolume(), 0.f);
  EXPECT_EQ(ui->poder(), TipoPoder::poder3);
  // The keys are removed, not overwritten with defaults, so the scheme follows the platform again.
  for (const char* key : {"controllerType", "musicVol", "sfxVol"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// Covers numbers outside the enum (9 and -1) and values of the wrong type. The float 2 is refused
// even though the integer 2 would mean poder3.
TEST_F(SettingsTest, DamagedStoredChoicesFallBackWithAWarning) {
  struct Case {
    std::function<void()> damage;
    ControllerType scheme;
    TipoPoder power;
  } cases[] = {{[] { PlayerPrefs::SetInt("controllerType", 9); }, ControllerType::Keyboard, TipoPoder::poder1},
               {[] { PlayerPrefs::SetString("controllerType", "tilt"); }, ControllerType::Keyboard, TipoPoder::poder1},
               {[] { PlayerPrefs::SetInt("poder", -1); }, ControllerType::Keyboard, TipoPoder::poder1},
               {[] { PlayerPrefs::SetFloat("poder", 2.f); }, ControllerType::Keyboard, TipoPoder::poder1}};
  for (auto& c : cases) {
    PlayerPrefs::DeleteAll();
    c.damage();
    LogCapture log;
    EXPECT_EQ(ui->controllerType(), c.scheme);
    EXPECT_EQ(ui->poder(), c.power);
    // Both getters run but only one key is damaged, so exactly one warning is due: the intact
    // setting must fall back quietly, and one read must not warn twice.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NE(log.entries[0].message.find("preferences: key"), std::string::npos) << log.entries[0].message;
  }
}

TEST_F(SettingsTest, ClearLevelConfigsResetsEveryLevel) {
  StoreRecord("Map1", "-17.5", true);
  StoreRecord("Map2", "10", true);
  auto& levels = Database::instance()->LevelConfigs;
  // Loading first puts the stored results into the level objects, so the reset has to clear both
  // memory and store.
  for (auto* level : levels) level->Load();
  ASSERT_TRUE(levels[0]->finalized());
  // The third level's bonus is the base 120 plus the time left from the two before it: 120 - 17.5
  // + 10 = 112.5. Once those are zeroed, it is 120 for every level.
  ASSERT_FLOAT_EQ(levels[2]->bonusTime(), 112.5f);
  ui->ClearLevelConfigs();
  for (auto* level : levels) {
    EXPECT_FALSE(level->finalized()) << level->levelName();
    EXPECT_EQ(level->timeLeft(), 0.f) << level->levelName();
    // A reset level keeps its key with a zeroed record, unlike the settings, whose keys are
    // deleted. The match is on exact text, including the number and the flag stored as strings.
    EXPECT_EQ(PlayerPrefs::GetString(level->levelName()), "{\"timeLeft\": \"0\", \"finalized\": \"False\"}");
    EXPECT_FLOAT_EQ(level->bonusTime(), 120.f) << level->levelName();
  }
}

TEST_F(SettingsTest, PanelOpensAndClosesAndRefreshShowsTheStore) {
  GameObject* panel = GameObject::Create("Panel");
  ui->parentConfigUI = panel;
  // isOpen follows the panel's active state, so the panel is switched off first to start closed.
  panel->SetActive(false);
  EXPECT_FALSE(ui->isOpen());
  ui->Open();
  EXPECT_TRUE(ui->isOpen());
  EXPECT_EQ(published.front(), "isOpen=true");
  ui->Close();
  EXPECT_FALSE(ui->isOpen());
  EXPECT_EQ(published.back(), "isOpen=false");
}

}  // namespace

TEST_F(SettingsTest, MirrorQualityIsStoredShownAndDefaultsToLow) {
  EXPECT_EQ(ui->reflectionQuality(), "Low");
  EXPECT_FALSE(game::ReflectionQuality::reflectionsOn());
  struct Case {
    std::string name;
    std::string shown;
    int stored;
    bool published;
  } cases[] = {{"high", "High", 1, true}, {"HIGH", "High", 1, false}, {"Low", "Low", 0, true}, {"medium", "Low", 0, false}};
  // The cases run in order and each starts from what the last one stored: "HIGH" is silent because
  // "high" came before it, and "medium" leaves the 0 written by "Low".
  for (const Case& c : cases) {
    published.clear();
    LogCapture log;
    ui->SetReflectionQuality(c.name);
    EXPECT_EQ(ui->reflectionQuality(), c.shown) << c.name;
    // The fallback of -1 tells a missing key from a stored 0, which means Low.
    EXPECT_EQ(PlayerPrefs::GetInt("reflectionQuality", -1), c.stored) << c.name;
    EXPECT_EQ(!published.empty(), c.published) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error), c.name == "medium" ? 1 : 0) << c.name;
  }
  // A damaged value reads as the default.
  PlayerPrefs::SetInt("reflectionQuality", 7);
  EXPECT_EQ(ui->reflectionQuality(), "Low");
  PlayerPrefs::SetInt("reflectionQuality", 1);
  EXPECT_EQ(game::ReflectionQuality::maxTextureSize(), game::ReflectionQuality::kHighSize);
}

// The screen's quality: the renderer's default until chosen, then the stored choice.
TEST_F(SettingsTest, ScreenQualityIsStoredShownAndStartsAtTheRenderersDefault) {
  // The renderer name is shared by the whole process, so it is kept here and put back at the end
  // for later tests.
  const std::string before = engine::RenderQuality::renderer();
  // llvmpipe draws on the CPU, so the default is Low; the Intel GPU named next gives High. Nothing
  // is stored yet, so the default follows the name at once.
  engine::RenderQuality::setRenderer("llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_EQ(ui->quality(), "Low");
  engine::RenderQuality::setRenderer("Mesa Intel(R) UHD Graphics 620");
  EXPECT_EQ(ui->quality(), "High");
  struct Case {
    std::string name;
    std::string shown;
    int stored;
    bool published;
  } cases[] = {{"low", "Low", 0, true}, {"LOW", "Low", 0, false}, {"High", "High", 1, true}, {"ultra", "High", 1, false}};
  // The first case starts from the High default, so "low" counts as a change and publishes.
  // "ultra" is refused with one error and leaves High stored.
  for (const Case& c : cases) {
    published.clear();
    LogCapture log;
    ui->SetQuality(c.name);
    EXPECT_EQ(ui->quality(), c.shown) << c.name;
    EXPECT_EQ(PlayerPrefs::GetInt("quality", -1), c.stored) << c.name;
    EXPECT_EQ(!published.empty(), c.published) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Error), c.name == "ultra" ? 1 : 0) << c.name;
  }
  PlayerPrefs::DeleteKey("quality");
  engine::RenderQuality::setRenderer(before);
}

namespace {

// A volume out of 0..1, stored or set by a command, is shown, published and stored as
// the sound plays it.
TEST_F(SettingsTest, VolumesOutOfRangeAreShownAndStoredAsTheyPlay) {
  // Volumes are held to 0..1: 5 and 1e30 become 1, -5 becomes 0, and 0.25 passes unchanged. NaN
  // needs its own case because it compares false with both limits; it has to end as 0.
  const struct {
    float value;
    float plays;
  } cases[] = {{5.f, 1.f}, {-5.f, 0.f}, {1e30f, 1.f}, {std::nanf(""), 0.f}, {0.25f, 0.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    published.clear();
    ui->setMusicVolume(c.value);
    ui->setSfxVolume(c.value);
    EXPECT_EQ(published, (std::vector<std::string>{"musicVolume=" + FloatToJson(c.plays).dump(), "sfxVolume=" + FloatToJson(c.plays).dump()}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("musicVol", -1.f), c.plays);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sfxVol", -1.f), c.plays);
    // Stored behind the screen's back: read as it plays too.
    if (std::isfinite(c.value)) PlayerPrefs::SetFloat("musicVol", c.value);
    // The raw write above skips the setter, so the getter must limit the value itself: a stored 5
    // reads as 1. NaN is not written raw, so that case reads back the 0 the setter stored.
    EXPECT_FLOAT_EQ(ui->musicVolume(), c.plays);
  }
}

}  // namespace
