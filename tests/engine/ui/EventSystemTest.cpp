/*
 * Feeds mouse and finger input to the event system and checks which objects it reaches, and in
 * what order. The hit tests call RaycastAll directly on laid-out canvases; the others let probe
 * components write each event they get to a shared journal, which TakeJournal returns and empties,
 * so each check sees only what happened since the last one. Journal entries read
 * object.event#pointer, where the mouse is -1 and a finger has its own id. Positions are in screen
 * pixels from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::DragProbe;
using uitest::DropProbe;
using uitest::Probe;
using uitest::TakeJournal;
using uitest::UiScene;
using Strings = std::vector<std::string>;

namespace {
// Keeps the order of the hits, so that comparing the names also checks which object is on top.
std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.gameObject->name);
  return out;
}
}  // namespace

TEST_F(UiScene, HitTestingFindsTopmostFirst) {
  ImageBox("Back", nullptr, 0, 0, 400, 400);
  Image* front = ImageBox("Front", nullptr, 100, 100, 200, 200);
  Image* glass = ImageBox("Glass", nullptr, 0, 0, 800, 600);  // drawn last, but not a target
  glass->raycastTarget = false;
  auto* label = Box("Label", front->gameObject(), 0, 0, 200, 200)->AddComponent<Text>();
  label->text = "Go";
  // RaycastAll is called here without a Step, so the rectangles have to be laid out by hand first.
  Canvas::UpdateAllLayouts();

  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Front", "Back"}));
  EXPECT_EQ(Names(events->RaycastAll({50, 50})), (Strings{"Back"}));
  // Only Glass covers this point, and it is no raycast target.
  EXPECT_TRUE(events->RaycastAll({500, 500}).empty());

  // Texts only count when asked to.
  label->raycastTarget = true;
  // A child is drawn over its parent, so Label comes before Front.
  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Label", "Front", "Back"}));
  label->raycastTarget = false;

  // Sibling order is drawing order: the last sibling is on top.
  GameObject::Create("unused");
  Find("Canvas/Back")->transform()->SetAsLastSibling();
  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Back", "Front"}));

  // A group that does not block lets the pointer through everything below it.
  auto* group = Find("Canvas/Back")->AddComponent<CanvasGroup>();
  // The group sits on Back itself, so it takes Back's own image out of the hits too, not just its
  // children.
  group->blocksRaycasts = false;
  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Front"}));
  group->enabled();
  // A disabled group no longer counts, though its blocksRaycasts is still false.
  group->setEnabled(false);
  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Back", "Front"}));

  // Inactive objects are not hit.
  Find("Canvas/Back")->SetActive(false);
  EXPECT_EQ(Names(events->RaycastAll({150, 150})), (Strings{"Front"}));
}

TEST_F(UiScene, HigherSortingOrderCanvasCoversLowerOne) {
  ImageBox("Low", nullptr, 0, 0, 800, 600);
  auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
  // Both images fill the screen, so the canvases' sorting order alone decides which is hit first.
  // Below the fixture's canvas at -1, above it at 5, with no new layout in between.
  popup->sortingOrder = -1;
  auto* dialog = GameObject::Create("Dialog");
  dialog->transform()->SetParent(popup->transform(), false);
  auto* rt = dialog->AddComponent<RectTransform>();
  rt->Stretch();
  dialog->AddComponent<Image>();
  Canvas::UpdateAllLayouts();
  EXPECT_EQ(Names(events->RaycastAll({10, 10})), (Strings{"Low", "Dialog"}));
  popup->sortingOrder = 5;
  EXPECT_EQ(Names(events->RaycastAll({10, 10})), (Strings{"Dialog", "Low"}));
}

TEST_F(UiScene, ClickNeedsPressAndReleaseOverTheSameObject) {
  Image* a = ImageBox("A", nullptr, 0, 0, 100, 100);
  ImageBox("B", nullptr, 200, 0, 100, 100)->gameObject()->AddComponent<Probe>();
  a->gameObject()->AddComponent<Probe>();
  // Press and release on A.
  MouseDown(50, 50);
  MouseUp(60, 40);
  // Enter comes before Down although the mouse arrives and presses at once: hovering is worked out
  // before the button.
  EXPECT_EQ(TakeJournal(), (Strings{"A.Enter", "A.Down#-1", "A.Up#-1", "A.Click#-1"}));
  // Press on A, release on B: A gets its up, nobody a click.
  MouseDown(50, 50);
  MouseUp(250, 50);
  // There is no A.Enter, since the mouse was still over A. The release also moves the mouse, so
  // Exit and Enter come before A's Up.
  EXPECT_EQ(TakeJournal(), (Strings{"A.Down#-1", "A.Exit", "B.Enter", "A.Up#-1"}));
  // Press on B, slide out and back in: still a click.
  MouseDown(250, 50);
  MouseAt(500, 500);
  MouseUp(250, 60);
  // The pointer already rested on B after the last release, so the press brings no Enter. The
  // click depends on where the button is released, not on the path in between.
  EXPECT_EQ(TakeJournal(), (Strings{"B.Down#-1", "B.Exit", "B.Enter", "B.Up#-1", "B.Click#-1"}));
}

TEST_F(UiScene, ClickOnAChildGoesToTheHandlingParent) {
  Image* button = ImageBox("Button", nullptr, 0, 0, 200, 100);
  button->gameObject()->AddComponent<Probe>();
  // Icon has no handler of its own but lies on top, so it takes the hit and the events climb to
  // Button.
  ImageBox("Icon", button->gameObject(), 10, 10, 50, 50);
  MouseDown(20, 20);
  MouseUp(30, 30);
  EXPECT_EQ(TakeJournal(), (Strings{"Button.Enter", "Button.Down#-1", "Button.Up#-1", "Button.Click#-1"}));
  auto* probe = button->gameObject()->GetComponent<Probe>();
  ASSERT_EQ(probe->clicks.size(), 1u);
  EXPECT_EQ(probe->clicks[0].pressPosition, Vec2(20, 20));
  EXPECT_EQ(probe->clicks[0].position, Vec2(30, 30));
  EXPECT_EQ(probe->clicks[0].pointerPress.get(), button->gameObject());
  // pointerPress is the object that handled the press; rawPointerPress is the one actually hit,
  // here the child.
  EXPECT_EQ(probe->clicks[0].rawPointerPress.get(), Find("Canvas/Button/Icon"));
  EXPECT_EQ(probe->clicks[0].clickCount, 1);
  // A second click soon after counts as a double click.
  MouseDown(20, 20);
  MouseUp(20, 20);
  EXPECT_EQ(probe->clicks.back().clickCount, 2);
}

TEST_F(UiScene, DragBeginsPastTheThresholdAndEndsWithDrop) {
  Image* knob = ImageBox("Knob", nullptr, 0, 0, 100, 100);
  auto* drag = knob->gameObject()->AddComponent<DragProbe>();
  ImageBox("Bin", nullptr, 300, 0, 100, 100)->gameObject()->AddComponent<DropProbe>();
  MouseDown(50, 50);
  // InitDrag comes with the press itself, before any movement.
  EXPECT_EQ(TakeJournal(), (Strings{"Knob.InitDrag"}));
  MouseAt(56, 50);  // 6 px: below the 10 px threshold
  EXPECT_TRUE(TakeJournal().empty());
  MouseAt(58, 56);  // 10 px from the press
  // The offset from the press is (8, 6), and sqrt(64 + 36) = 10: reaching the threshold exactly is
  // enough. BeginDrag and the first Drag arrive together.
  EXPECT_EQ(TakeJournal(), (Strings{"Knob.BeginDrag", "Knob.Drag"}));
  MouseAt(58, 56);  // no movement: no drag event
  MouseAt(350, 50);
  EXPECT_EQ(TakeJournal(), (Strings{"Knob.Drag"}));
  ASSERT_EQ(drag->deltas.size(), 2u);
  // Measured from the last position (56, 50), not from the press at (50, 50): the movement made
  // below the threshold is not caught up.
  EXPECT_EQ(drag->deltas[0], Vec2(2, 6));
  EXPECT_EQ(drag->deltas[1], Vec2(292, -6));
  MouseUp(350, 50);
  // The target gets its Drop before the source hears EndDrag, so the drag is still open while the
  // drop is handled.
  EXPECT_EQ(TakeJournal(), (Strings{"Bin.Drop", "Knob.EndDrag"}));
  EXPECT_EQ(Find("Canvas/Bin")->GetComponent<DropProbe>()->dropped.get(), knob->gameObject());
  // Moving afterwards drags nothing.
  MouseAt(10, 10);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(UiScene, NoClickAfterADragOfTheSurroundingPanel) {
  Image* panel = ImageBox("Panel", nullptr, 0, 0, 400, 400);
  panel->gameObject()->AddComponent<DragProbe>();
  Image* button = ImageBox("Button", panel->gameObject(), 50, 50, 100, 100);
  button->gameObject()->AddComponent<Probe>();
  // A small wobble is still a tap.
  MouseDown(100, 100);
  MouseAt(104, 103);
  MouseUp(104, 103);
  // The move of (4, 3) is 5 px, under the threshold. The press goes to Button and the drag to
  // Panel, because each kind of event looks for its own handler up the hierarchy.
  EXPECT_EQ(TakeJournal(), (Strings{"Button.Enter", "Button.Down#-1", "Panel.InitDrag", "Button.Up#-1", "Button.Click#-1"}));
  // A real drag hands the pointer to the panel: the press ends, no click.
  MouseDown(100, 100);
  MouseAt(100, 130);
  MouseUp(100, 100);
  // At 30 px the drag begins and Button gets its Up right away, while the mouse is still held.
  // Releasing back over Button gives no click, and the way back adds no second Drag.
  EXPECT_EQ(TakeJournal(),
            (Strings{"Button.Down#-1", "Panel.InitDrag", "Panel.BeginDrag", "Button.Up#-1", "Panel.Drag", "Panel.EndDrag"}));
}

TEST_F(UiScene, TwoFingersPressTwoButtonsAtOnce) {
  auto* left = ImageBox("Left", nullptr, 0, 0, 200, 200)->gameObject()->AddComponent<Button>();
  auto* right = ImageBox("Right", nullptr, 400, 0, 200, 200)->gameObject()->AddComponent<Button>();
  int leftClicks = 0, rightClicks = 0;
  left->onClick.Add([&] { ++leftClicks; });
  right->onClick.Add([&] { ++rightClicks; });
  // Leaves the fingers as the only pointers, so the mouse cannot hover over or press a button as
  // well.
  input.mousePresent = false;
  Finger(3, 100, 100);
  Finger(7, 500, 100);
  Step();
  EXPECT_EQ(left->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_EQ(right->currentSelectionState(), Selectable::SelectionState::Pressed);
  ASSERT_NE(events->GetPointerData(3), nullptr);
  // Each finger id has its own pointer data, and so its own pressed object.
  EXPECT_EQ(events->GetPointerData(3)->pointerPress.get(), left->gameObject());
  EXPECT_EQ(events->GetPointerData(7)->pointerPress.get(), right->gameObject());
  // The right finger slides off its button and lifts there; the left one taps.
  Finger(7, 700, 500);
  Step();
  Lift(3);
  Lift(7);
  Step();
  EXPECT_EQ(leftClicks, 1);
  // (700, 500) is outside Right, which spans x 400 to 600 and y 0 to 200.
  EXPECT_EQ(rightClicks, 0);
  // A finger's data goes away once it lifts.
  EXPECT_EQ(events->GetPointerData(3), nullptr);
  EXPECT_NE(left->currentSelectionState(), Selectable::SelectionState::Pressed);
  EXPECT_NE(right->currentSelectionState(), Selectable::SelectionState::Pressed);
}

TEST_F(UiScene, FingerEntersOnPressAndExitsOnLift) {
  ImageBox("Pad", nullptr, 0, 0, 200, 200)->gameObject()->AddComponent<Probe>();
  input.mousePresent = false;
  Finger(0, 50, 50);
  Step();
  Lift(0);
  Step();
  // A finger does not hover: it enters in the frame it presses and exits in the frame it lifts,
  // after the click.
  EXPECT_EQ(TakeJournal(), (Strings{"Pad.Enter", "Pad.Down#0", "Pad.Up#0", "Pad.Click#0", "Pad.Exit"}));
}

TEST_F(UiScene, CanvasGroupGatesButtons) {
  auto* button = ImageBox("Button", nullptr, 0, 0, 200, 200)->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // The group is on the button's own object, and that is enough to disable it. Setting
  // interactable back to true works from the next press on, with no other call.
  auto* group = button->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  MouseDown(50, 50);
  MouseUp(50, 50);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
  group->interactable = true;
  MouseDown(50, 50);
  MouseUp(50, 50);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiScene, EventSystemIsCreatedOnceForCanvases) {
  GameObject::Create("Second")->AddComponent<Canvas>();
  // The fixture's canvas already has an event system, and a second canvas must share it.
  EXPECT_EQ(FindObjectsOfType<EventSystem>(true).size(), 1u);
  EXPECT_NE(Find("EventSystem"), nullptr);
}
