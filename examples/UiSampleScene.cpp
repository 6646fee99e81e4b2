/*
 * Assembles a sample screen from code: a camera for the backdrop, one scaled canvas holding a
 * clock and a settings panel, and a label outside the canvas. Node places a box of fixed size,
 * Panel gives it a coloured image and Label fills it with text; MakeButton and MakeSlider combine
 * these into widgets. Parents are created before their children, and a widget's parts before the
 * component that refers to them.
 */
#include "examples/UiSampleScene.h"

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GuiLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTheme.h"

namespace examples {

using namespace engine;

namespace {

// Both anchors are the same point, so sizeDelta is the box's real size and the position is
// measured from that point of the parent to the box's pivot. Anchor and pivot (1, 1) with position
// (-24, -24), for example, put the top-right corner 24 units inside the parent's.
GameObject* Node(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  auto* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->pivot = pivot;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return go;
}

// The text stretches over its parent, so the alignment works within the parent's box; callers that
// need a text at a certain place make a Node for it first.
Text* Label(const std::string& name, Transform* parent, const std::string& s, float size, TextAnchor align, Color color = UiTheme::text()) {
  auto* go = GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->AddComponent<RectTransform>()->Stretch();
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  return t;
}

Image* Panel(GameObject* go, Color c, float radius) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  img->cornerRadius = radius;
  return img;
}

// Position counts from the middle of the parent's bottom edge to the middle of the button's. In
// the 600-wide settings panel x = -145 spans 25 to 285 and x = 145 spans 315 to 575, leaving 30
// units between the two buttons.
Button* MakeButton(const std::string& name, Transform* parent, Vec2 position, const std::string& caption, Color c) {
  GameObject* go = Node(name, parent, {0.5f, 0.f}, {0.5f, 0.f}, position, {260, UiTheme::buttonHeight});
  Panel(go, c, UiTheme::cornerRadius);
  auto* b = go->AddComponent<Button>();
  Text* t = Label("Label", go->transform(), caption, UiTheme::headingSize, TextAnchor::MiddleCenter);
  t->shadow = true;
  return b;
}

Slider* MakeSlider(const std::string& name, Transform* parent, float y, const std::string& caption, float value) {
  // The row is 520 wide: 170 for the caption on the left and 330 for the track on the right leave
  // a gap of 20.
  GameObject* row = Node(name, parent, {0.5f, 1.f}, {0.5f, 1.f}, {0, y}, {520, 80});
  GameObject* captionBox = Node("Caption", row->transform(), {0.f, 0.5f}, {0.f, 0.5f}, {0, 0}, {170, 60});
  Label("Text", captionBox->transform(), caption, UiTheme::bodySize, TextAnchor::MiddleLeft);
  GameObject* track = Node("Track", row->transform(), {1.f, 0.5f}, {1.f, 0.5f}, {0, 0}, {330, 16});
  Panel(track, UiTheme::panelLight(), 8);
  // Node makes this a point of zero size, and Stretch then turns it into an area that follows the
  // track. The handle's area below is made the same way.
  GameObject* fillArea = Node("FillArea", track->transform(), {0.f, 0.f}, {0.f, 0.f}, {0, 0}, {0, 0});
  fillArea->GetComponent<RectTransform>()->Stretch();
  GameObject* fill = Node("Fill", fillArea->transform(), {0.f, 0.f}, {0.f, 0.5f}, {0, 0}, {0, 0});
  Panel(fill, UiTheme::primary(), 8);
  GameObject* handleArea = Node("HandleArea", track->transform(), {0.f, 0.f}, {0.f, 0.f}, {0, 0}, {0, 0});
  handleArea->GetComponent<RectTransform>()->Stretch();
  // A radius of half the side makes the 44-unit handle a circle, and it is larger than the 16-unit
  // track so that it is easier to grab.
  GameObject* handle = Node("Handle", handleArea->transform(), {0.f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44});
  Panel(handle, UiTheme::text(), 22);
  // The slider sits on the track, but its target graphic is the handle. The value is set last,
  // once the fill and handle are assigned, so there are parts for it to move.
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = handle->GetComponent<RectTransform>();
  slider->targetGraphic = handle->GetComponent<Image>();
  slider->setValue(value);
  return slider;
}

// The frame-rate readout of the sample, drawn as an immediate-mode label.
class SampleFpsLabel final : public Component, public IImmediateGuiHandler {
  TILTRUN_COMPONENT(SampleFpsLabel)
 public:
  // Called by the UI renderer each frame it draws. The rectangle is in top-left screen pixels and
  // no CanvasScaler applies, so sizes follow the screen height: 720 gives a 36-pixel font and a
  // strip 51 pixels high starting at y = 669, along the bottom edge.
  void OnGUI() override {
    int w = Platform::screenWidth(), h = Platform::screenHeight();
    GuiStyle style;
    style.fontSize = static_cast<float>(h / 20);
    style.textColor = UiTheme::textMuted();
    GuiLabel::Draw(UiRect(12, static_cast<float>(h - h / 14), static_cast<float>(w), static_cast<float>(h / 14)), "FPS:60", style);
  }
};

}  // namespace

// Only stores the builder under the scene's name; no objects exist until the runtime runs it.
void UiSampleScene::Register(Runtime& runtime) { runtime.RegisterSceneBuilder(kName, [] { Build(); }); }

void UiSampleScene::Build() {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = UiTheme::background();

  auto* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<Canvas>();
  auto* scaler = canvasGo->AddComponent<CanvasScaler>();
  // Sizes below are in units of a 1280x720 screen; at 1920x1080 both ratios are 1.5, so each unit
  // covers 1.5 pixels.
  scaler->referenceResolution = {1280, 720};
  scaler->matchWidthOrHeight = 0.5f;
  Transform* root = canvasGo->transform();

  // HUD clock in the top-right corner with a radial timer.
  GameObject* clock = Node("Clock", root, {1.f, 1.f}, {1.f, 1.f}, {-24, -24}, {230, 96});
  Panel(clock, UiTheme::panel(), UiTheme::cornerRadius);
  GameObject* dial = Node("Dial", clock->transform(), {0.f, 0.5f}, {0.f, 0.5f}, {16, 0}, {64, 64});
  Panel(dial, UiTheme::panelLight(), 32);
  // The arc has the size and centre of the dial, so the dial's lighter disc shows through where
  // the arc is not filled, here the remaining 0.3.
  GameObject* arc = Node("Arc", dial->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  Image* arcImage = Panel(arc, UiTheme::accent(), 32);
  arcImage->type = Image::Type::Filled;
  arcImage->fillMethod = FillMethod::Radial360;
  arcImage->fillOrigin = 2;
  arcImage->fillAmount = 0.7f;
  // The dial ends 80 units from the clock's left edge and this box starts at 230 - 16 - 130 = 84,
  // so the two do not overlap.
  GameObject* timeBox = Node("Time", clock->transform(), {1.f, 0.5f}, {1.f, 0.5f}, {-16, 0}, {130, 70});
  Text* time = Label("Text", timeBox->transform(), "42.5", UiTheme::titleSize * 0.8f, TextAnchor::MiddleRight, UiTheme::accent());
  time->outline = true;
  time->outlineColor = Color(0.f, 0.f, 0.f, 0.6f);

  // Settings panel in the middle.
  GameObject* panel = Node("Settings", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {600, 560});
  Panel(panel, UiTheme::panel(), UiTheme::cornerRadius * 1.5f);
  GameObject* titleBox = Node("Title", panel->transform(), {0.5f, 1.f}, {0.5f, 1.f}, {0, -24}, {560, 70});
  Text* title = Label("Text", titleBox->transform(), "Settings", UiTheme::titleSize, TextAnchor::MiddleCenter);
  title->shadow = true;
  MakeSlider("Music", panel->transform(), -110, "Music", 0.8f);
  MakeSlider("Effects", panel->transform(), -190, "Effects", 0.35f);

  GameObject* tiltRow = Node("Tilt", panel->transform(), {0.5f, 1.f}, {0.5f, 1.f}, {0, -270}, {520, 64});
  GameObject* box = Node("Box", tiltRow->transform(), {0.f, 0.5f}, {0.f, 0.5f}, {0, 0}, {52, 52});
  Panel(box, UiTheme::panelLight(), 12);
  GameObject* check = Node("Check", box->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
  Image* checkImage = Panel(check, UiTheme::success(), 8);
  auto* toggle = box->AddComponent<Toggle>();
  // Assigned before the state is set, so the toggle already has its check mark when it is switched
  // on.
  toggle->graphic = checkImage;
  toggle->setIsOn(true);
  // Starts 20 units right of the 52-unit box and ends at 512, inside the 520-wide row.
  GameObject* tiltCaption = Node("Caption", tiltRow->transform(), {0.f, 0.5f}, {0.f, 0.5f}, {72, 0}, {440, 60});
  Label("Text", tiltCaption->transform(), "Tilt the phone to steer", UiTheme::bodySize, TextAnchor::MiddleLeft);

  GameObject* note = Node("Note", panel->transform(), {0.5f, 1.f}, {0.5f, 1.f}, {0, -345}, {520, 60});
  Label("Text", note->transform(), "The clock carries over from level to level: every second you save counts later.",
        UiTheme::smallSize, TextAnchor::UpperLeft, UiTheme::textMuted())
      ->wrap = true;

  MakeButton("Play", panel->transform(), {-145, 28}, "Play", UiTheme::primary());
  Button* retry = MakeButton("Retry", panel->transform(), {145, 28}, "Retry", UiTheme::danger());
  retry->setInteractable(true);

  // Needs no canvas as parent: the renderer finds OnGUI handlers by their interface, wherever they
  // are in the scene.
  GameObject::Create("Fps")->AddComponent<SampleFpsLabel>();
}

}  // namespace examples
