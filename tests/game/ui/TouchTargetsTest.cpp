// Every button, slider and choice of the shipped menu and HUD, laid out on phones in
// portrait as the game lays them out (its canvas scaler), is at least 48 dp on each
// side: the size a thumb hits without looking, at the densities phones really have (a
// dp is a CSS pixel in a browser, whose page draws at most 2 pixels to it).
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/InGameUI.h"
#include "game/ui/KeyBindingsUI.h"
#include "game/ui/RunSummary.h"

using namespace uitest;

namespace {

struct Phone {
  int width, height;
  float density;  // pixels per dp
};
// 360x640 dp, 411x914 dp, and a 390x844 page on a 3x phone drawn at 2x.
const Phone kPhones[] = {{720, 1280, 2.f}, {1080, 2400, 2.625f}, {780, 1688, 2.f}};

class TouchTargetsTest : public UiFixture {
 protected:
  std::set<std::string> checked;
  static std::string PathOf(GameObject* go) {
    std::string path = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
  }
  // "MenuUI/Settings" of "MenuUI/Settings/Panel/Close".
  static std::string Page(const std::string& path) { return path.substr(0, path.find('/', path.find('/') + 1)); }
  // The targets showing now.
  void CheckShowing(const Phone& phone, const std::string& where) {
    const float dpPerPixel = 1.f / phone.density;
    std::vector<std::pair<std::string, UiRect>> hits;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
      GameObject* go = s->gameObject();
      if (!go->activeInHierarchy() || !s->interactable()) continue;
      auto* rect = go->GetComponent<RectTransform>();
      if (!rect) continue;
      // The map's level buttons stand in the world: a pointer finds them through their
      // colliders, not by a rectangle on the screen.
      Canvas* canvas = nullptr;
      for (Transform* t = go->transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
      if (canvas && canvas->rootCanvas() && canvas->rootCanvas()->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
      // What a pointer hits: the drawn rectangle grown by the graphic's hit padding (and
      // on a phone to a thumb's size), in screen pixels.
      const UiRect drawn = rect->worldRect();
      UiRect r = drawn;
      if (auto* g = go->GetComponent<Graphic>(); g && rect->rect().width > 0.f && rect->rect().height > 0.f) {
        const UiRect hit = g->hitRect(), local = rect->rect();
        const float sx = drawn.width / local.width, sy = drawn.height / local.height;
        r = UiRect(drawn.x + (hit.x - local.x) * sx, drawn.y + (hit.y - local.y) * sy, hit.width * sx, hit.height * sy);
      }
      // Two targets that share ground take each other's presses (those of one page: a
      // page's dimmed backdrop keeps presses from what lies under it).
      for (const auto& [other, at] : hits) {
        if (Page(other) != Page(PathOf(go))) continue;
        const float w = std::min(r.xMax(), at.xMax()) - std::max(r.x, at.x), h = std::min(r.yMax(), at.yMax()) - std::max(r.y, at.y);
        EXPECT_FALSE(w > 0.5f && h > 0.5f) << where << " " << phone.width << "x" << phone.height << ": " << PathOf(go) << " and " << other
                                           << " overlap by " << w << "x" << h << " px";
      }
      hits.emplace_back(PathOf(go), r);
      checked.insert(PathOf(go));
      // A bigger layout must still fit: a target off the screen is no target at all.
      EXPECT_TRUE(drawn.x >= -0.5f && drawn.y >= -0.5f && drawn.xMax() <= phone.width + 0.5f && drawn.yMax() <= phone.height + 0.5f)
          << where << " " << phone.width << "x" << phone.height << ": " << PathOf(go) << " lies at " << drawn.x << "," << drawn.y << " "
          << drawn.width << "x" << drawn.height << ", off the screen";
      EXPECT_GE(r.width * dpPerPixel, 48.f - 1e-3f) << where << " " << phone.width << "x" << phone.height << ": " << PathOf(go) << " is " << r.width << " px wide";
      EXPECT_GE(r.height * dpPerPixel, 48.f - 1e-3f) << where << " " << phone.width << "x" << phone.height << ": " << PathOf(go) << " is " << r.height << " px tall";
    }
  }
};

TEST_F(TouchTargetsTest, TheMenusTargetsAreAThumbWide) {
  for (const Phone& phone : kPhones) {
    Platform::setKind(PlatformKind::Mobile);
    Platform::setScreenSize(phone.width, phone.height);
    MakeMenuRoot();
    Platform::setDensity(phone.density);
    PlayerPrefs::SetInt("firstStartDone", 0);
    Load("Menu");
    Frames(3);
    CheckShowing(phone, "first start");
    PlayerPrefs::SetInt("firstStartDone", 1);
    Load("Menu");
    Frames(3);
    CheckShowing(phone, "map");
    Find("MenuUI")->GetComponent<ConfigUI>()->Open();
    Frames(2);
    CheckShowing(phone, "settings");
    // A question over the settings: its answers are targets too.
    Find("MenuUI/Settings/Panel/ClearSettings")->GetComponent<Button>()->Press();
    Frames(2);
    CheckShowing(phone, "dialog");
    EXPECT_TRUE(checked.count("ModalWindows/ModalWindow (Clone)/Panel/Ok")) << "no dialog showed";
    Find("ModalWindows/ModalWindow (Clone)/Panel/Cancel")->GetComponent<Button>()->Press();
    Frames(2);
    Find("MenuUI/Settings/Keys")->GetComponent<KeyBindingsUI>()->Open();
    Frames(2);
    CheckShowing(phone, "more settings");
    Find("MenuUI/Settings/Keys")->GetComponent<KeyBindingsUI>()->Close();
    Find("MenuUI")->GetComponent<ConfigUI>()->Close();
    Find("MenuUI")->GetComponent<RunSummary>()->Show();
    Frames(2);
    CheckShowing(phone, "summary");
    EXPECT_TRUE(checked.count("MenuUI/Summary/Panel/Continue")) << "no summary showed";
    Find("MenuUI")->GetComponent<RunSummary>()->Continue();
    Find("MenuUI/ActionBar/Credits")->GetComponent<Button>()->Press();
    Frames(3);
    CheckShowing(phone, "credits");
    EXPECT_TRUE(checked.count("MenuUI/Credits/Links/Phone/Privacy")) << "no credits showed";
  }
  EXPECT_GT(checked.size(), 20u);  // the pages showed their targets, not nothing
}

// The slider's thin track takes a press a little above it: the padding is a real target.
TEST_F(TouchTargetsTest, APressJustAboveASliderTrackMovesIt) {
  Platform::setKind(PlatformKind::Mobile);
  Platform::setScreenSize(720, 1280);
  MakeMenuRoot();
  PlayerPrefs::SetInt("firstStartDone", 1);
  Load("Menu");
  Frames(2);
  Find("MenuUI")->GetComponent<ConfigUI>()->Open();
  Frames(2);
  auto* track = Find("MenuUI/Settings/Panel/Music/Track")->GetComponent<RectTransform>();
  auto* slider = track->gameObject()->GetComponent<Slider>();
  const UiRect r = track->worldRect();
  const float before = slider->value();
  // Near the right end, 14 px above the 16 px bar.
  const Vec2 at(r.x + r.width * 0.95f, r.yMax() + 14.f);
  auto& in = InputState::Get();
  in.InjectFingerDown(1, at);
  Frames(1);
  in.InjectFingerUp(1, at);
  Frames(1);
  EXPECT_GT(slider->value(), before + 0.2f);
}

// On a dense phone a press just outside a small button's drawing still presses it; on a
// computer the drawing is the target, as it always was.
TEST_F(TouchTargetsTest, APressJustOutsideASmallButtonPressesItOnAPhoneOnly) {
  for (const bool phone : {true, false}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    Platform::setKind(phone ? PlatformKind::Mobile : PlatformKind::Desktop);
    Platform::setScreenSize(phone ? 720 : 1280, phone ? 1280 : 720);
    Platform::setDensity(2.f);
    MakeMenuRoot();
    PlayerPrefs::SetInt("firstStartDone", 1);
    Load("Menu");
    Frames(2);
    auto* config = Find("MenuUI")->GetComponent<ConfigUI>();
    config->Open();
    Frames(2);
    ASSERT_TRUE(config->isOpen());
    const UiRect r = Find("MenuUI/Settings/Panel/Close")->GetComponent<RectTransform>()->worldRect();
    // 10 px below the 72-unit close button: inside its 96-pixel thumb area on the phone.
    const Vec2 at(r.x + r.width * 0.5f, r.y - 10.f);
    auto& in = InputState::Get();
    in.InjectFingerDown(1, at);
    Frames(1);
    in.InjectFingerUp(1, at);
    Frames(2);
    EXPECT_EQ(config->isOpen(), !phone);
  }
}

TEST_F(TouchTargetsTest, TheHudsTargetsAreAThumbWide) {
  for (const Phone& phone : kPhones) {
    Platform::setKind(PlatformKind::Mobile);
    Platform::setScreenSize(phone.width, phone.height);
    MakeHudRoot();
    Platform::setDensity(phone.density);
    Load("HudLevel");
    Until([&] { return GameManager::Instance()->state() == GameState::Running; });
    CheckShowing(phone, "playing");
    InGameUI::Instance()->Pause();
    Frames(2);
    CheckShowing(phone, "paused");
    EXPECT_TRUE(checked.count("HUD/PausePanel/Panel/Resume")) << "no pause panel showed";
  }
}

}  // namespace
