// The phone's tilt rows in the shipped menu: the sliders store the sensitivity and the
// dead zone where the tilt steering reads them, and the preview's dot follows the tilt
// and lights only once the tilt is out of the dead zone.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/player/TiltController.h"
#include "game/ui/ConfigUI.h"
#include "game/ui/FirstStart.h"
#include "game/ui/KeyBindingsUI.h"
#include "game/ui/TiltSettings.h"

using namespace uitest;

namespace {

class TiltSettingsTest : public UiFixture {
 protected:
  const std::string rows = "MenuUI/Settings/Keys/TiltRows";
  void OpenPage(PlatformKind kind, float storedDeadZone = -1.f) {
    Platform::setKind(kind);
    MakeMenuRoot();
    PlayerPrefs::SetInt(FirstStart::kPrefsKey, 1);
    if (storedDeadZone >= 0.f) PlayerPrefs::SetFloat("tiltDeadZone", storedDeadZone);
    Load("Menu");
    Frames(2);
    Find("MenuUI")->GetComponent<ConfigUI>()->Open();
    Frames(1);
    Find("MenuUI/Settings/Keys")->GetComponent<KeyBindingsUI>()->Open();
    Frames(1);
  }
  Slider* Track(const std::string& row) { return Find(rows + "/" + row + "/Track")->GetComponent<Slider>(); }
  std::string Value(const std::string& row) { return Find(rows + "/" + row + "/Value")->GetComponent<Text>()->shownText(); }
};

TEST_F(TiltSettingsTest, TheSlidersStoreWhatTheTiltSteeringReads) {
  OpenPage(PlatformKind::Mobile);
  ASSERT_TRUE(Find(rows)->activeInHierarchy());
  EXPECT_FLOAT_EQ(Track("Sensitivity")->value(), 1.f);  // nothing stored: the defaults
  EXPECT_FLOAT_EQ(Track("DeadZone")->value(), 0.f);
  Track("Sensitivity")->setValue(1.5f);
  Track("DeadZone")->setValue(0.2f);
  Frames(1);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("tiltSensibility", -1), 1.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("tiltDeadZone", -1), 0.2f);
  EXPECT_FLOAT_EQ(TiltController::StoredSensibility(), 1.5f);
  EXPECT_FLOAT_EQ(TiltController::StoredDeadZone(), 0.2f);
  EXPECT_EQ(Value("Sensitivity"), "1.5");
  EXPECT_EQ(Value("DeadZone"), "20 %");
}

TEST_F(TiltSettingsTest, ThePreviewFollowsTheTiltAndShowsTheDeadZone) {
  OpenPage(PlatformKind::Mobile, 0.2f);
  auto* model = Find(rows)->GetComponent<TiltSettings>();
  auto* dot = Find(rows + "/Preview/Dot")->GetComponent<RectTransform>();
  const float scale = model->radius / model->reach;
  EXPECT_FLOAT_EQ(Find(rows + "/Preview/DeadZone")->GetComponent<RectTransform>()->sizeDelta.x, 2.f * 0.2f * scale);
  struct Case {
    float x, y;       // the phone's tilt
    float dotX, dotY;  // where the dot sits
    bool rolling;
  } cases[] = {
      {0.f, 0.f, 0.f, 0.f, false},
      {0.1f, 0.1f, 0.1f * scale, 0.1f * scale, false},  // inside the dead zone: the ball stays
      {0.3f, 0.f, 0.3f * scale, 0.f, true},
      {0.f, -0.3f, 0.f, -0.3f * scale, true},
      {2.f, 0.f, model->radius, 0.f, true},  // held on the preview's edge
  };
  auto& in = InputState::Get();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tilt " << c.x << ", " << c.y);
    in.InjectAcceleration({c.x, c.y, -0.9f});
    Frames(1);
    EXPECT_NEAR(dot->anchoredPosition().x, c.dotX, 1e-3f);
    EXPECT_NEAR(dot->anchoredPosition().y, c.dotY, 1e-3f);
    EXPECT_EQ(model->rolling(), c.rolling);
    const Color lit = Find(rows + "/Preview/Dot")->GetComponent<Image>()->color;
    EXPECT_EQ(lit == model->rollingColor, c.rolling);
  }
  in.InjectAcceleration({0, 0, 0});
}

TEST_F(TiltSettingsTest, ComputersHaveNoTiltRows) {
  OpenPage(PlatformKind::Desktop);
  EXPECT_FALSE(Find(rows)->activeInHierarchy());
}

}  // namespace
