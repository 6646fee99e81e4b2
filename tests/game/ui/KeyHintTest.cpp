// The key hints name the player's keys: the HUD's line and the first-start card follow
// a rebinding on the next frame, in either language.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// Changes the bindings, the language or the connected pad, runs a frame and compares the complete
// hint with the expected sentence. These three are shared state outside the scene, so they stay as
// set until something changes them; the tests therefore reset or disconnect between rows. One
// fixture serves both the HUD's line and the card on the menu, which differ just in the scene to
// load and the path to read.
class KeyHintTest : public UiFixture {
 protected:
  // The chosen language outlives the scene, so a test that ends in Portuguese must not hand it on
  // to tests that expect English text.
  void TearDown() override {
    Localization::Use(Localization::kEnglish);
    UiFixture::TearDown();
  }
  // Takes shownText() and not text, since the comparison is with the wording in the current
  // language. An object that is not found fails the check and yields an empty string, so the
  // caller can go on without touching null.
  std::string Shown(const std::string& path) {
    GameObject* go = Find(path);
    EXPECT_TRUE(go && go->activeInHierarchy()) << path;
    return go ? go->GetComponent<Text>()->shownText() : "";
  }
};

struct Binding {
  KeyAction action;
  KeyCode key;
};

struct HintCase {
  const char* what;
  std::vector<Binding> keys;  // set in order, from the defaults
  const char* english;
  const char* portuguese;
};

TEST_F(KeyHintTest, TheHudLineFollowsTheKeysAndTheLanguage) {
  MakeHudRoot();
  Load("HudLevel");
  Frames(2);
  const std::string hint = "HUD/Controls/Keyboard/Hint";
  // Roll keys are listed as forward, left, back, right. Single letters run together, as in IJKL,
  // but one long name puts slashes between them all: Space/A/S/D. A pause key of the player's own
  // is added after Esc and does not replace it.
  const HintCase cases[] = {
      {"defaults", {}, "Arrows or WASD to roll · Space to jump · Esc to pause",
       "Setas ou WASD para rolar · Espaço para pular · Esc para pausar"},
      {"other letters, Enter and a pause key",
       {{KeyAction::RollForward, KeyCode::I}, {KeyAction::RollLeft, KeyCode::J}, {KeyAction::RollBack, KeyCode::K},
        {KeyAction::RollRight, KeyCode::L}, {KeyAction::Jump, KeyCode::Return}, {KeyAction::Pause, KeyCode::P}},
       "Arrows or IJKL to roll · Enter to jump · Esc or P to pause", "Setas ou IJKL para rolar · Enter para pular · Esc ou P para pausar"},
      // Space taken for rolling: jumping gets the old W, and the roll keys need slashes.
      {"a long key name among the roll keys", {{KeyAction::RollForward, KeyCode::Space}},
       "Arrows or Space/A/S/D to roll · W to jump · Esc to pause",
       "Setas ou Espaço/A/S/D para rolar · W para pular · Esc para pausar"},
  };
  for (const auto& c : cases) {
    // Bindings carry over from row to row, and setting a key already in use swaps it, so each row
    // has to start from the defaults to get the expected result.
    KeyBindings::ResetAll();
    for (const auto& b : c.keys) KeyBindings::Set(b.action, b.key);
    Localization::Use(Localization::kEnglish);
    Frames(1);
    EXPECT_EQ(Shown(hint), c.english) << c.what;
    Localization::Use("pt-BR");
    Frames(1);
    EXPECT_EQ(Shown(hint), c.portuguese) << c.what;
  }
}

TEST_F(KeyHintTest, AConnectedPadAddsItsOwnButtons) {
  MakeHudRoot();
  Load("HudLevel");
  Frames(2);
  const std::string hint = "HUD/Controls/Keyboard/Hint";
  // The label depends on where the button sits: the lower face button jumps and the right one
  // pauses. Nintendo pads therefore read B and A where Xbox pads read A and B, and a generic pad
  // uses the Xbox letters.
  struct PadCase {
    PadStyle style;
    const char* english;
  } cases[] = {
      {PadStyle::PlayStation, "Arrows or WASD to roll · Space or \u2715 to jump · Esc or \u25CB to pause"},
      {PadStyle::Nintendo, "Arrows or WASD to roll · Space or B to jump · Esc or A to pause"},
      {PadStyle::Xbox, "Arrows or WASD to roll · Space or A to jump · Esc or B to pause"},
      {PadStyle::Generic, "Arrows or WASD to roll · Space or A to jump · Esc or B to pause"},
  };
  auto& in = InputState::Get();
  for (const auto& c : cases) {
    in.InjectGamepadConnected(0, true, c.style);
    Frames(1);
    EXPECT_EQ(Shown(hint), c.english) << static_cast<int>(c.style);
    // Unplugging after each style shows that the pad's part disappears again, and lets the next
    // style start from the plain line.
    in.InjectGamepadConnected(0, false);
    Frames(1);
    EXPECT_EQ(Shown(hint), "Arrows or WASD to roll · Space to jump · Esc to pause");  // the pad went away
  }
  in.InjectGamepadConnected(0, true, PadStyle::PlayStation);
  Localization::Use("pt-BR");
  Frames(1);
  EXPECT_EQ(Shown(hint), "Setas ou WASD para rolar · Espaço ou \u2715 para pular · Esc ou \u25CB para pausar");
}

TEST_F(KeyHintTest, TheFirstStartCardNamesTheRetryKeyToo) {
  MakeMenuRoot();
  Load("Menu");
  Frames(2);
  const std::string card = "MenuUI/FirstStart/Desktop/Lines";
  EXPECT_EQ(Shown(card), "Arrows or WASD to roll\nSpace to jump\nEsc to pause\nR to retry");
  // The key and the language change together and a single frame has to show both. The other three
  // lines keep their keys, so T was not taken from any of them.
  KeyBindings::Set(KeyAction::Retry, KeyCode::T);
  Localization::Use("pt-BR");
  Frames(1);
  EXPECT_EQ(Shown(card), "Setas ou WASD para rolar\nEspaço para pular\nEsc para pausar\nT para repetir");
}

}  // namespace
