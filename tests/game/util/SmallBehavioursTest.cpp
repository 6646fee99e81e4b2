// The small behaviours of the menu and the level: what each platform shows, the outside
// pages, the frame-rate readout and the screenshot key, on the real components and the
// shipped menu scene.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "../../support/ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/InputState.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/GuiLabel.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/util/FpsDisplay.h"
#include "game/util/LinkAddresses.h"
#include "game/util/Links.h"
#include "game/util/PlatformContentSwitch.h"
#include "game/util/takeScreenShot.h"

using namespace engine;
using namespace game;
namespace fs = std::filesystem;
using P = PlatformContentSwitch::Platforms;

namespace {

// The platforms are single bits: PC | Mobile is 2 | 4 = 6, which shares no bit with Console, 8.
P operator|(P a, P b) { return static_cast<P>(static_cast<int>(a) | static_cast<int>(b)); }

// Where the game runs, restored after each test.
struct Where {
  // The tables fill these fields by position, so their order matters: {Mobile, false, true} is a
  // development build on a phone. The defaults describe a released desktop game, which is what
  // RunOn({}) restores.
  PlatformKind kind = PlatformKind::Desktop;
  bool editor = false;
  bool development = false;
};
// The three settings are written together on each call, so nothing from an earlier case stays
// behind. This also replaces the build's own answer to whether it is a development build, until
// ResetDevelopmentBuild.
void RunOn(const Where& w) {
  Platform::setKind(w.kind);
  Platform::setEditor(w.editor);
  Platform::setDevelopmentBuild(w.development);
}
std::string Describe(const Where& w) {
  const char* k = w.kind == PlatformKind::Desktop ? "desktop" : w.kind == PlatformKind::Mobile ? "phone" : "console";
  return std::string(k) + (w.editor ? " editor" : "") + (w.development ? " development" : " release");
}

// The settings touched here are reached through static calls and outlive a single test, so each
// test starts with a preferences folder of its own and a known screen size, and TearDown puts the
// rest back.
struct SmallBehaviours : ::testing::Test {
  void SetUp() override {
    prefs = testsupport::ScratchDir("small-prefs");
    PlayerPrefs::SetDirectory(prefs);
    // The expected screenshot names count on this size.
    Platform::setScreenSize(1280, 720);
  }
  void TearDown() override {
    RunOn({});
    // This has to come after RunOn({}), which sets the development flag to a fixed false; the
    // reset then gives the decision back to the build.
    Platform::ResetDevelopmentBuild();
    // The openers set by the tests hold references to local variables, so they must not stay in
    // place after the test.
    Platform::urlOpener() = nullptr;
    Resources::SetRoot("");
    Database::Forget();
    GuiLabel::Clear();
  }
  // The folder is kept because the screenshot test compares paths with it and opens it a second
  // time.
  std::string prefs;
};

TEST_F(SmallBehaviours, APlatformSwitchShowsItsTargetOnlyWhereListed) {
  const Where desktop{}, phone{PlatformKind::Mobile}, console{PlatformKind::Console}, editor{PlatformKind::Desktop, true},
      phoneDev{PlatformKind::Mobile, false, true}, editorOnPhone{PlatformKind::Mobile, true, true}, desktopDev{PlatformKind::Desktop, false, true};
  // An object is shown when one of the listed platforms matches and, with debugBuildOnly, the
  // build is a development one too. PC | Mobile on a released desktop passes the first condition
  // and fails the second, so it stays hidden. An empty list matches nowhere, not everywhere.
  struct Case {
    P platforms;
    bool debugBuildOnly;
    Where where;
    bool shown;
  } cases[] = {
      {P::PC, false, desktop, true},
      {P::PC, false, phone, false},
      {P::PC, false, console, false},
      {P::PC, false, editor, true},  // the editor counts as a computer
      {P::Editor, false, editor, true},
      {P::Editor, false, desktop, false},
      {P::Mobile, false, phone, true},
      {P::Mobile, false, desktop, false},
      {P::Mobile, false, editorOnPhone, false},  // the editor decides before the device does
      {P::Console, false, console, true},
      {P::Mobile | P::PC, false, console, false},
      {P{}, false, desktop, false},
      {P{}, false, editor, false},
      // Development builds only.
      {P::Mobile, true, phoneDev, true},
      {P::Mobile, true, phone, false},
      {P::Mobile, true, editorOnPhone, false},
      {P::PC | P::Mobile, true, desktop, false},
      {P::PC | P::Mobile, true, desktopDev, true},
  };
  for (const Case& c : cases) {
    // The platform has to be set before the switch is activated, because that is when the switch
    // looks at it.
    RunOn(c.where);
    Runtime rt;
    // The target is a separate object, so hiding it does not turn off the switch itself.
    GameObject* target = GameObject::Create("Target");
    GameObject* holder = GameObject::Create("Switch");
    holder->SetActive(false);  // fields first: the switch decides when it is created
    auto* sw = holder->AddComponent<PlatformContentSwitch>();
    sw->platforms = c.platforms;
    sw->debugBuildOnly = c.debugBuildOnly;
    sw->target = target;
    // Activating the holder makes the switch decide at once, so the target can be checked without
    // running a frame.
    holder->SetActive(true);
    EXPECT_EQ(target->activeSelf(), c.shown) << "platforms " << static_cast<int>(c.platforms) << (c.debugBuildOnly ? " debug only" : "")
                                             << " on " << Describe(c.where);
  }
  // Without a target nothing happens and nothing fails.
  Runtime rt;
  GameObject::Create("Lone")->AddComponent<PlatformContentSwitch>();
  rt.Frame(0.02);
}

TEST_F(SmallBehaviours, TheShippedMenuShowsQuitStoreLinksAndTheReadoutPerPlatform) {
  const struct Case {
    Where where;
    bool quit, phoneLinks, desktopLinks, fps;
  } cases[] = {
      {{PlatformKind::Desktop}, true, false, true, false},
      {{PlatformKind::Mobile}, false, true, false, false},
      {{PlatformKind::Console}, false, false, true, false},
      {{PlatformKind::Desktop, true}, true, false, true, true},  // the editor is a development build
      {{PlatformKind::Mobile, false, true}, false, true, false, true},
  };
  // The root points at the real assets, so the test fails if the shipped scene is wired
  // differently from the table.
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.where));
    RunOn(c.where);
    if (c.where.editor) Platform::ResetDevelopmentBuild();  // as the build has it: the editor
    // The database and the level configuration are reached through static calls and are not part
    // of the Runtime, so they are cleared by hand for each case.
    Database::Forget();
    GameManager::setCurrentLevelConfig(nullptr);
    Runtime rt;
    // The resolver has to be in place before LoadNow, which asks for the scene by its name.
    Resources::InstallSceneResolver(rt);
    // The capture starts before the load, so errors from reading the scene are counted as well.
    LogCapture log;
    ASSERT_TRUE(rt.LoadNow("Menu"));
    rt.Frame(0.02);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries.empty() ? "" : log.entries.front().message);
    // activeSelf reads the object's own flag, so the link rows can be checked whatever the state
    // of the Credits panel above them. A path that is not found fails the test and then counts as
    // inactive, which avoids reading a null pointer.
    const auto active = [](const char* path) {
      GameObject* go = Find(path);
      EXPECT_NE(go, nullptr) << path;
      return go && go->activeSelf();
    };
    EXPECT_EQ(active("MenuUI/Total/Quit"), c.quit);
    EXPECT_EQ(active("MenuUI/Credits/Links/Phone"), c.phoneLinks);
    EXPECT_EQ(active("MenuUI/Credits/Links/Desktop"), c.desktopLinks);
    EXPECT_EQ(active("FpsDisplay"), c.fps);
    EXPECT_NE(FindFirstObjectOfType<takeScreenShot>(), nullptr);
  }
}

TEST_F(SmallBehaviours, TheMenusLinkAndQuitButtonsGoThroughThePlatform) {
  std::vector<std::string> opened;
  // The replacement opener notes the address and reports success, so the test opens no browser.
  Platform::urlOpener() = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  Resources::SetRoot(std::string(TILTRUN_SOURCE_DIR) + "/assets");
  struct {
    std::string store, privacyPolicy, facebook;
  } addresses, *pages = &addresses;  // resources belong to a run: keep a copy
  {
    Runtime rt;
    // The addresses are read from the shipped resources and not written out here, so the test
    // holds when they change. The Runtime around them ends with this block, hence the copied
    // strings.
    const LinkAddresses* loaded = LinkAddresses::Load();
    ASSERT_NE(loaded, nullptr);
    addresses = {loaded->store, loaded->privacyPolicy, loaded->facebook};
  }
  // The shipped addresses have to pass the same check that the game applies; one that fails it
  // would leave its button without a page.
  for (const std::string* page : {&pages->store, &pages->privacyPolicy, &pages->facebook})
    EXPECT_TRUE(LinkAddresses::IsAllowed(*page)) << *page;

  for (PlatformKind kind : {PlatformKind::Mobile, PlatformKind::Desktop}) {
    RunOn({kind});
    Database::Forget();
    Runtime rt;
    Resources::InstallSceneResolver(rt);
    ASSERT_TRUE(rt.LoadNow("Menu"));
    rt.Frame(0.02);
    Find("MenuUI/Credits")->SetActive(true);  // as the credits tour shows it
    rt.Frame(0.02);
    // The two rows hold their own buttons, and the phone row has "Rate" in addition.
    const std::string row = kind == PlatformKind::Mobile ? "MenuUI/Credits/Links/Phone/" : "MenuUI/Credits/Links/Desktop/";
    // The two lists run in parallel: the address at one position belongs to the button at the same
    // position. That is why both insertions below go to the front.
    std::vector<std::string> want = {pages->privacyPolicy, pages->facebook};
    std::vector<std::string> buttons = {"Privacy", "Facebook"};
    if (kind == PlatformKind::Mobile) {
      want.insert(want.begin(), pages->store);
      buttons.insert(buttons.begin(), "Rate");
    }
    // The record is shared by both rounds, so the phone's addresses must be gone before the
    // desktop's are compared.
    opened.clear();
    for (const std::string& b : buttons) {
      GameObject* go = Find(row + b);
      ASSERT_NE(go, nullptr) << row + b;
      // Pressing the button itself, and not calling the command, also tests how the scene connects
      // the two.
      go->GetComponent<Button>()->Press();
    }
    // Comparing the whole list catches a wrong order and a page opened twice, as well as a wrong
    // address.
    EXPECT_EQ(opened, want);
    if (kind == PlatformKind::Desktop) {  // and the computer's Quit button quits
      // The request is cleared first so that a true can be put down to this press, and cleared
      // again so that it does not reach later tests.
      Platform::ClearQuit();
      Find("MenuUI/Total/Quit")->GetComponent<Button>()->Press();
      EXPECT_TRUE(Platform::quitRequested());
      Platform::ClearQuit();
    }
  }
}

TEST_F(SmallBehaviours, AddressesThatAreNotPlainHttpsAreNamedAndNeverOpened) {
  const std::string root = testsupport::ScratchDir("links-assets");
  fs::create_directories(root + "/resources");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is read. It holds two addresses to refuse and one to accept.
  std::ofstream(root + "/resources/Links.json") << R"({"type": "LinkAddresses", "fields": {
      "store": "http://example.com/apps",
      "privacyPolicy": "https://example.com/privacy; rm -rf ~",
      "facebook": "https://example.com/ok"}})";
  Resources::SetRoot(root);
  int calls = 0;
  Platform::urlOpener() = [&](const std::string&) { return ++calls, true; };
  Runtime rt;
  Links* links = GameObject::Create("Links")->AddComponent<Links>();
  // The complaints about the file are expected in this capture, which starts after the component
  // was created: the addresses are read when a command needs them.
  LogCapture log;
  links->Avaliar();
  links->Politicas();
  EXPECT_EQ(calls, 0);
  const std::string file = Resources::ResourcePath("Links");
  EXPECT_TRUE(log.Contains(file + ": object \"\", field \"LinkAddresses.store\"", LogLevel::Error) ||
              log.Contains("field \"LinkAddresses.store\"", LogLevel::Error))
      << (log.entries.empty() ? "" : log.entries.front().message);
  // A refused address is reported by the name of its field, and the command that wanted it then
  // reports that it has no page.
  EXPECT_TRUE(log.Contains("LinkAddresses.privacyPolicy", LogLevel::Error));
  EXPECT_TRUE(log.Contains("no page address for \"store\"", LogLevel::Error));
  // One refused field does not spoil the others: the third address of the same file still opens.
  links->facebook();
  EXPECT_EQ(calls, 1);

  struct Case {
    const char* address;
    bool allowed;
  } cases[] = {{"https://example.com/a?b=c+d", true}, {"https://", false},       {"http://example.com", false},
               {"HTTPS://example.com", false},        {"file:///etc/passwd", false}, {"https://a.com/$(id)", false},
               {"https://a.com/a b", false},          {"https://a.com/\n", false},   {"https://a.com/`x`", false},
               {"https://a.com/a&b", false},          {"", false}};
  for (const Case& c : cases) EXPECT_EQ(LinkAddresses::IsAllowed(c.address), c.allowed) << c.address;
}

TEST_F(SmallBehaviours, FpsDisplayCountsAWindowAndDrawsAlongTheBottomTenth) {
  Runtime rt;
  FpsDisplay* fps = GameObject::Create("Fps")->AddComponent<FpsDisplay>();
  // 0.0175 s a frame: the 12th frame closes the window at 0.21 s.
  for (int i = 0; i < 11; ++i) rt.Frame(0.0175);
  // Eleven frames make 0.1925 s, so no count has been finished yet and the reading is still 0.
  EXPECT_EQ(fps->fps(), 0) << "the window is still open";
  rt.Frame(0.0175);
  EXPECT_EQ(fps->fps(), 57);  // 12 / 0.21, truncated

  // The label is a tenth of the screen height in whole pixels and sits on the bottom edge: 720
  // gives a height of 72 and a top of 720 - 72 = 648. A height of 725 gives 72.5, cut to 72, and a
  // top of 653. The font is as tall as the label.
  struct Case {
    int w, h;
    UiRect rect;
    float fontSize;
  } cases[] = {{1280, 720, {0, 648, 1280, 72}, 72}, {720, 1280, {0, 1152, 720, 128}, 128}, {640, 725, {0, 653, 640, 72}, 72}};
  for (const Case& c : cases) {
    Platform::setScreenSize(c.w, c.h);
    // Without this the label of the previous size would still be waiting, and the count of one
    // below would not hold.
    GuiLabel::Clear();
    fps->OnGUI();
    ASSERT_EQ(GuiLabel::pending().size(), 1u);
    // The reference points into the waiting list, so it is good until the next Clear.
    const GuiLabel::Entry& e = GuiLabel::pending().front();
    EXPECT_EQ(e.text, "FPS:57");
    EXPECT_EQ(e.rect, c.rect) << c.w << "x" << c.h;
    EXPECT_EQ(e.style.fontSize, c.fontSize);
    EXPECT_EQ(e.style.textColor, Color(1.f));
    EXPECT_EQ(e.style.alignment, TextAnchor::UpperLeft);
  }
}

TEST_F(SmallBehaviours, EachGTakesTheNextNumberAndAsksForAPhonePortraitWindow) {
  {
    Runtime rt;
    auto* shot = GameObject::Create("ScreenShot")->AddComponent<takeScreenShot>();
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
      // The key goes down in one frame and up in the next, so each round is a new press and takes
      // exactly one number.
      InputState::Get().InjectKey(KeyCode::G, true);
      rt.Frame(0.02);
      InputState::Get().InjectKey(KeyCode::G, false);
      rt.Frame(0.02);
      files.push_back(fs::path(shot->lastPath()).filename().string());
      EXPECT_EQ(fs::path(shot->lastPath()).parent_path(), fs::path(prefs) / "screenshots");
    }
    EXPECT_EQ(files, (std::vector<std::string>{"ScreenShot-1280X720-0.png", "ScreenShot-1280X720-1.png", "ScreenShot-1280X720-2.png"}));
    // What is stored is the next number to use, not the last one used: after 0, 1 and 2 it is 3.
    EXPECT_EQ(PlayerPrefs::GetInt("number"), 3);
    // The size is just a request here. The three names above still say 1280X720, so they follow
    // the screen as it is and not the size asked for.
    EXPECT_EQ(Screen::requestedWidth(), 640);
    EXPECT_EQ(Screen::requestedHeight(), 1136);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_TRUE(fs::is_directory(takeScreenShot::Folder()));
    // The number has to reach the disk, because the second half of the test opens the same folder
    // again.
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  // Next run: the stored number goes on.
  PlayerPrefs::SetDirectory(prefs);
  // The first Runtime and its component ended with the block above, so the 3 in the next name
  // comes from the stored preferences.
  Runtime rt;
  auto* shot = GameObject::Create("ScreenShot")->AddComponent<takeScreenShot>();
  InputState::Get().InjectKey(KeyCode::G, true);
  rt.Frame(0.02);
  EXPECT_EQ(fs::path(shot->lastPath()).filename().string(), "ScreenShot-1280X720-3.png");
  EXPECT_EQ(shot->lastResolution(), "1280X720");
}

// Two runs of the game itself: the files are written where it says, named after the
// screen they show, and the second run goes on counting.
TEST(ScreenshotKey, NumbersCarryOnAcrossRunsOfTheGame) {
  const std::string dir = testsupport::ScratchDir("shot-runs");
  const std::string prefs = dir + "/prefs";
  const std::string input = dir + "/g.json";
  // The two presses are three frames apart, which leaves time for the window size asked for by the
  // first to take effect before the second. That is why the two pictures differ in size.
  std::ofstream(input) << R"({"events": [{"frame": 3, "type": "keyPress", "key": "G"}, {"frame": 6, "type": "keyPress", "key": "G"}]})";
  const auto run = [&] {
    // SDL's offscreen and dummy drivers let the game run without a display or a sound device. The
    // frame limit ends the run by itself, the fixed frame time keeps it repeatable, and 2>&1 puts
    // the error stream into the text that is searched below.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" + std::string(TILTRUN_BINARY) +
                            "\" --scene Menu --frames 9 --fixed-frame-time 0.02 --msaa 0 --prefs " + prefs + " --input " + input + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return std::make_pair(-1, out);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // pclose returns a wait status and not an exit code, so it has to be unpacked. A game ended by
    // a signal gives -1, the same as one that could not be started.
    const int status = pclose(p);
    return std::make_pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, out);
  };
  const std::string folder = prefs + "/screenshots/";
  // Each run begins at 1280X720 again while the numbers go on from 0 and 1 to 2 and 3: the counter
  // is carried over, the window size is not.
  const struct Want {
    std::string file;
    int w, h;
  } firstRun[] = {{"ScreenShot-1280X720-0.png", 1280, 720}, {"ScreenShot-640X1136-1.png", 640, 1136}},
    secondRun[] = {{"ScreenShot-1280X720-2.png", 1280, 720}, {"ScreenShot-640X1136-3.png", 640, 1136}};
  // In this list the arrays turn into pointers and lose their length, so the inner loop states the
  // two entries itself.
  for (const auto* wants : {firstRun, secondRun}) {
    const auto [code, out] = run();
    ASSERT_EQ(code, 0) << out;
    for (int i = 0; i < 2; ++i) {
      const Want& w = wants[i];
      EXPECT_NE(out.find("Screenshot: " + folder + w.file), std::string::npos) << out;
      int x = 0, y = 0, n = 0;
      // The 3 asks for three colour channels in the returned pixels. The width and height are
      // those of the file, so they show the size that was really written and not just the one in
      // its name.
      unsigned char* px = stbi_load((folder + w.file).c_str(), &x, &y, &n, 3);
      // A null result means there is no pixel buffer, so leaving the test here skips no
      // stbi_image_free.
      ASSERT_NE(px, nullptr) << w.file << " not written\n" << out;
      EXPECT_EQ(x, w.w) << w.file;
      EXPECT_EQ(y, w.h) << w.file;
      stbi_image_free(px);
    }
  }
}

TEST(SmallBehaviourTypes, RegisteredForScenesWithTheirDefaults) {
  // Types, fields and commands are looked up by text, so renaming one in C++ without its
  // registration shows up here.
  const TypeInfo* sw = TypeRegistry::Find("PlatformContentSwitch");
  ASSERT_NE(sw, nullptr);
  for (const char* f : {"platforms", "debugBuildOnly", "target"}) EXPECT_NE(sw->FindField(f), nullptr) << f;
  // The annotation marks the field as a combination of values rather than a single choice.
  EXPECT_TRUE(sw->FindField("platforms")->annotations.flags);
  const EnumInfo* platforms = EnumRegistry::Find(typeid(P));
  ASSERT_NE(platforms, nullptr);
  long long parsed = 0;
  // The first pair is written out in full so that the list has an element type; the others are
  // then converted to it.
  for (auto [name, value] : {std::pair{"Editor", 1}, {"PC", 2}, {"Mobile", 4}, {"Console", 8}}) {
    P p{};
    ASSERT_TRUE(ParseEnum(name, p)) << name;
    EXPECT_EQ(static_cast<int>(p), value) << name;
    parsed |= value;
  }
  // 1 + 2 + 4 + 8 = 15, so the four names occupy four separate bits and can be combined freely.
  EXPECT_EQ(parsed, 15);
  // A switch made without a scene lists no platform at all, which is the case the first test shows
  // as hidden everywhere it tries it.
  const PlatformContentSwitch fresh;
  EXPECT_EQ(static_cast<int>(fresh.platforms), 0);
  EXPECT_FALSE(fresh.debugBuildOnly);

  const TypeInfo* links = TypeRegistry::Find("Links");
  ASSERT_NE(links, nullptr);
  // Commands are registered apart from fields and have a lookup of their own.
  for (const char* c : {"Avaliar", "Politicas", "facebook"}) EXPECT_NE(links->FindCommand(c), nullptr) << c;
  ASSERT_NE(TypeRegistry::Find("FpsDisplay"), nullptr);
  EXPECT_NE(TypeRegistry::Find("FpsDisplay")->FindField("interval"), nullptr);
  ASSERT_NE(TypeRegistry::Find("takeScreenShot"), nullptr);
  // The resolution is registered as a property and not as a field, so FindField is not the call to
  // use for it.
  EXPECT_NE(TypeRegistry::Find("takeScreenShot")->FindProperty("resolution"), nullptr);
  ASSERT_NE(TypeRegistry::Find("QuitGame"), nullptr);
  EXPECT_NE(TypeRegistry::Find("QuitGame")->FindCommand("Quit"), nullptr);
}

}  // namespace
