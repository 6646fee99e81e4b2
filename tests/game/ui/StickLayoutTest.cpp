// The thumbstick as the settings store it, in the shipped HUD on a phone: side, size and
// opacity reach the stick, and the mirrored stick still steers from its new place.
#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/player/AnalogicController.h"
#include "game/player/StickLayout.h"

using namespace uitest;

namespace {

class StickLayoutTest : public UiFixture {
 protected:
  RectTransform* Rect(const std::string& path) { return Find(path)->GetComponent<RectTransform>(); }
};

TEST_F(StickLayoutTest, StoredSideSizeAndOpacityShapeTheStick) {
  struct Case {
    const char* side;
    const char* size;
    const char* opacity;
    float anchorX, scale, alpha;
  } cases[] = {{nullptr, nullptr, nullptr, 0.f, 1.f, 1.f},  // nothing stored: left, medium, full
               {"right", "large", "faint", 1.f, 1.25f, 0.4f},
               {"left", "small", "half", 0.f, 0.8f, 0.7f},
               {"upside", "huge", "none", 0.f, 1.f, 1.f}};  // damaged values read as the defaults
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side ? c.side : "defaults");
    Platform::setKind(PlatformKind::Mobile);
    MakeHudRoot();
    if (c.side) {
      PlayerPrefs::SetString("stickSide", c.side);
      PlayerPrefs::SetString("stickSize", c.size);
      PlayerPrefs::SetString("stickOpacity", c.opacity);
    }
    Load("HudLevel");
    Frames(2);
    RectTransform* stick = Rect("HUD/Controls/Analogic/Stick");
    EXPECT_EQ(stick->anchorMin.x, c.anchorX);
    EXPECT_FLOAT_EQ(stick->transform()->localScale().x, c.scale);
    EXPECT_FLOAT_EQ(Find("HUD/Controls/Analogic/Stick")->GetComponent<CanvasGroup>()->alpha, c.alpha);
    auto* controller = Find("HUD/Controls/Analogic")->GetComponent<AnalogicController>();
    EXPECT_FLOAT_EQ(controller->dragRange, 100.f * c.scale);
    // The jump area takes the other half of the screen.
    EXPECT_EQ(Rect("HUD/Controls/Analogic/JumpArea")->anchorMin.x, c.anchorX == 1.f ? 0.f : 0.5f);

    // A drag from the knob's rest, wherever the stick now is, steers.
    const Vec3 rest = controller->startPosition;
    EXPECT_EQ(rest.x > 640.f, c.anchorX == 1.f) << rest.x;
    auto& in = InputState::Get();
    in.InjectFingerDown(1, Vec2(rest.x, rest.y));
    Frames(1);
    in.InjectFingerMove(1, Vec2(rest.x, rest.y + 300.f));
    Frames(2);
    EXPECT_NEAR(controller->axis().y, 1.f, 1e-3f);
    in.InjectFingerUp(1);
    Frames(1);
  }
}

}  // namespace
