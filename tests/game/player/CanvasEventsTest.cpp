/*
 * Checks that events on a canvas element reach the handlers attached to it, and only those.
 * CanvasEventExtension files a callback under an event kind on the element's CanvasEvents adapter,
 * creating the adapter if there is none. Injected finger taps, or direct calls on the adapter,
 * then run the list for that kind. The adapter also hides or adds an image when it is enabled, so
 * the order of setting its flag and activating the object matters. The tests share a canvas on
 * which element coordinates and touch positions are the same numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/CanvasEventExtension.h"

using namespace engine;
using namespace game;

namespace {

struct AdapterScene : ::testing::Test {
  Runtime rt;
  InputState& in = InputState::Get();
  void SetUp() override {
    // The size is set before the canvas is created, so the canvas never sees another screen.
    Platform::setScreenSize(800, 600);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    // At constant pixel size one canvas unit is one pixel. A scaler that followed the screen size
    // could move the elements away from the taps.
    canvas->gameObject()->AddComponent<CanvasScaler>()->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  }
  // The screen size is static platform state that outlives the fixture, so it is put back for the
  // tests that run afterwards.
  void TearDown() override { Platform::setScreenSize(1280, 720); }
  RectTransform* Element(const std::string& name, Vec2 at, Vec2 size) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(Find("Canvas")->transform(), false);
    auto* r = go->AddComponent<RectTransform>();
    // With anchors and pivot all at zero, `at` is the element's low corner and sizeDelta its full
    // size. An element at (100, 100) with size (200, 200) covers 100 to 300 on both axes.
    r->anchorMin = r->anchorMax = r->pivot = Vec2(0.f);
    r->sizeDelta = size;
    r->setAnchoredPosition(at);
    return r;
  }
  // Press and release each get a frame of their own, so both have been delivered when this returns
  // and finger 0 is free for the next tap.
  void Tap(Vec2 at) {
    in.InjectFingerDown(0, at);
    rt.Frame(0.02);
    in.InjectFingerUp(0);
    rt.Frame(0.02);
  }
};

// Gives the tests a member function to attach. Callbacks made from it are tied to this object's
// address, so it must stay alive while taps are delivered.
struct Recorder {
  std::vector<Vec2> presses;
  void OnPress(PointerEventData& e) { presses.push_back(e.position); }
};

}  // namespace

TEST_F(AdapterScene, AttachingCreatesAnInvisibleTargetAndDeliversEachPress) {
  RectTransform* area = Element("Area", {100, 100}, {200, 200});
  auto* image = area->gameObject()->AddComponent<Image>();
  // The three colour channels differ and alpha starts at 1, so the check below can tell a cleared
  // alpha from a replaced colour.
  image->color = Color(0.2f, 0.4f, 0.6f, 1.f);
  Recorder rec;
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerDown, PointerCallback(&rec, &Recorder::OnPress));
  ASSERT_NE(area->GetComponent<CanvasEvents>(), nullptr);
  EXPECT_EQ(image->color, Color(0.2f, 0.4f, 0.6f, 0.f));  // colour kept, alpha gone
  Tap({150, 180});
  Tap({250, 120});
  Tap({500, 500});  // outside
  // Two entries for three taps: (500, 500) lies beyond the element's edge at 300.
  EXPECT_EQ(rec.presses, (std::vector<Vec2>{{150, 180}, {250, 120}}));

  // Disabling and enabling the element hides the image again.
  image->color.a = 1.f;
  // The alpha was set back to 1 by hand just before, so only the adapter's next enable can clear
  // it.
  area->gameObject()->SetActive(false);
  area->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(image->color.a, 0.f);
}

TEST_F(AdapterScene, ImageRulesOnEnable) {
  // The flag off keeps an existing image as it is; with no image an invisible one is added anyway.
  RectTransform* shown = Element("Shown", {0, 0}, {50, 50});
  shown->gameObject()->AddComponent<Image>()->color = Color(1, 0, 0, 1);
  RectTransform* bare = Element("Bare", {0, 0}, {50, 50});
  for (RectTransform* r : {shown, bare}) {
    r->gameObject()->SetActive(false);  // set the flag before the adapter first enables
    // The adapter is added by hand rather than through AddHandler, because the flag has to be set
    // while the object is still inactive.
    r->gameObject()->AddComponent<CanvasEvents>()->hideImageOnEnable = false;
    r->gameObject()->SetActive(true);
  }
  GameObject* inactive = bare->gameObject();
  EXPECT_EQ(shown->GetComponent<Image>()->color, Color(1, 0, 0, 1));
  // This is the Bare element, which the loop has activated again. It had no image of its own, so
  // the one found here came from the adapter.
  ASSERT_NE(inactive->GetComponent<Image>(), nullptr);
  EXPECT_FLOAT_EQ(inactive->GetComponent<Image>()->color.a, 0.f);
}

TEST_F(AdapterScene, SameHandlerTwiceFiresTwiceAndOneRemovalLeavesOne) {
  RectTransform* area = Element("Area", {0, 0}, {100, 100});
  int calls = 0;
  // One handler adds 1 and the other 100, so a single total shows how often each ran.
  PointerCallback counted([&](PointerEventData&) { ++calls; });
  PointerCallback other([&](PointerEventData&) { calls += 100; });
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerDown, counted);
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerDown, counted);
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerUp, other);
  Tap({50, 50});
  // Two runs of the handler added twice plus one release: 2 * 1 + 100 = 102.
  EXPECT_EQ(calls, 102);
  calls = 0;
  CanvasEventExtension::RemoveHandler(area, PointerEvents::OnPointerDown, counted);
  // This handler is on the release list. Removing it from the press list must leave it there, so
  // the next tap gives 1 + 100 = 101.
  CanvasEventExtension::RemoveHandler(area, PointerEvents::OnPointerDown, other);  // not on this list: nothing
  Tap({50, 50});
  EXPECT_EQ(calls, 101);
  calls = 0;
  CanvasEventExtension::RemoveHandler(area, PointerEvents::OnPointerDown, counted);
  CanvasEventExtension::RemoveHandler(area, PointerEvents::OnPointerDown, counted);  // already gone
  Tap({50, 50});
  // The press list is empty now, and removing from it once more did no harm; just the release
  // handler's 100 is left.
  EXPECT_EQ(calls, 100);

  // Member handlers compare by target and method, whichever copy removes them.
  Recorder rec;
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerClick, PointerCallback(&rec, &Recorder::OnPress));
  CanvasEventExtension::AddHandler(area, PointerEvents::OnPointerClick, PointerCallback(&rec, &Recorder::OnPress));
  // A third, separately built callback removes one of the two equal entries, so the tap below
  // records one click instead of two.
  CanvasEventExtension::RemoveHandler(area, PointerEvents::OnPointerClick, PointerCallback(&rec, &Recorder::OnPress));
  Tap({10, 10});
  EXPECT_EQ(rec.presses.size(), 1u);
}

TEST_F(AdapterScene, EveryKindReachesItsOwnList) {
  RectTransform* area = Element("Area", {0, 0}, {100, 100});
  std::vector<std::string> got;
  // The name is copied into each callback, while `got` is shared by reference so that all kinds
  // write to one ordered list.
  auto note = [&](std::string name) { return PointerCallback([&got, name](PointerEventData&) { got.push_back(name); }); };
  // This table's order differs from that of the calls below, so the expected list follows the
  // calls and not the order of attaching.
  const std::pair<PointerEvents, const char*> pointerKinds[] = {
      {PointerEvents::OnInitializePotentialDrag, "InitializePotentialDrag"}, {PointerEvents::OnBeginDrag, "BeginDrag"},
      {PointerEvents::OnDrag, "Drag"}, {PointerEvents::OnDrop, "Drop"}, {PointerEvents::OnEndDrag, "EndDrag"},
      {PointerEvents::OnPointerClick, "PointerClick"}, {PointerEvents::OnPointerDown, "PointerDown"},
      {PointerEvents::OnPointerEnter, "PointerEnter"}, {PointerEvents::OnPointerExit, "PointerExit"},
      {PointerEvents::OnPointerUp, "PointerUp"}, {PointerEvents::OnScroll, "Scroll"}};
  for (auto& [kind, name] : pointerKinds) CanvasEventExtension::AddHandler(area, kind, note(name));
  const std::pair<BaseEvents, const char*> baseKinds[] = {
      {BaseEvents::OnSelect, "Select"}, {BaseEvents::OnSubmit, "Submit"}, {BaseEvents::OnCancel, "Cancel"}, {BaseEvents::OnDeselect, "Deselect"}};
  // The name is copied into `n` because the callback is run after this loop has ended.
  for (auto& [kind, name] : baseKinds)
    CanvasEventExtension::AddHandler(area, kind, BaseCallback([&got, n = std::string(name)](BaseEventData&) { got.push_back(n); }));
  CanvasEventExtension::AddHandler(area, AxisEvent::OnMove, AxisCallback([&got](AxisEventData&) { got.push_back("Move"); }));

  // Calling the adapter directly covers kinds such as scroll, submit and cancel that a finger tap
  // can't produce.
  auto* events = area->GetComponent<CanvasEvents>();
  PointerEventData p;
  BaseEventData b;
  AxisEventData a;
  // The sixteen handler operations, in their order.
  events->OnBeginDrag(p), events->OnCancel(b), events->OnDeselect(b), events->OnDrag(p), events->OnDrop(p), events->OnEndDrag(p);
  events->OnInitializePotentialDrag(p), events->OnMove(a), events->OnPointerClick(p), events->OnPointerDown(p);
  events->OnPointerEnter(p), events->OnPointerExit(p), events->OnPointerUp(p), events->OnScroll(p), events->OnSelect(b),
      events->OnSubmit(b);
  // Eleven pointer kinds, four base kinds and one axis kind give sixteen names. A kind filed under
  // the wrong list would show up as a wrong, missing or repeated name.
  EXPECT_EQ(got, (std::vector<std::string>{"BeginDrag", "Cancel", "Deselect", "Drag", "Drop", "EndDrag", "InitializePotentialDrag", "Move",
                                           "PointerClick", "PointerDown", "PointerEnter", "PointerExit", "PointerUp", "Scroll", "Select",
                                           "Submit"}));
}

TEST_F(AdapterScene, KindsWithoutAListAreRefusedNamingTheParameter) {
  RectTransform* area = Element("Area", {0, 0}, {100, 100});
  int calls = 0;
  PointerCallback cb([&](PointerEventData&) { ++calls; });
  BaseCallback bcb([&](BaseEventData&) { ++calls; });
  struct Case {
    std::function<void()> call;
    // The enum's number, which the exception must carry both as a value and in its text.
    int value;
  } cases[] = {
      {[&] { CanvasEventExtension::AddHandler(area, PointerEvents::OnMove, cb); }, 5},
      {[&] { CanvasEventExtension::RemoveHandler(area, PointerEvents::OnMove, cb); }, 5},
      {[&] { CanvasEventExtension::AddHandler(area, static_cast<PointerEvents>(12), cb); }, 12},
      {[&] { CanvasEventExtension::AddHandler(area, static_cast<PointerEvents>(-1), cb); }, -1},
      {[&] { CanvasEventExtension::AddHandler(area, static_cast<BaseEvents>(4), bcb); }, 4},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.value);
    // Caught by hand rather than with a throw macro, because the exception's contents are checked
    // too. A call that returns normally reaches the failure line.
    try {
      c.call();
      ADD_FAILURE() << "accepted";
    } catch (const EventKindOutOfRange& e) {
      // This binding compiles only if the exception derives from std::out_of_range, so callers can
      // catch it by the standard type.
      const std::out_of_range& asStd = e;
      // The parameter name is the same for the base-event row as for the pointer rows.
      EXPECT_EQ(e.paramName(), "pointerEvent");
      EXPECT_EQ(e.actualValue(), c.value);
      EXPECT_NE(std::string(asStd.what()).find("pointerEvent"), std::string::npos);
      EXPECT_NE(std::string(asStd.what()).find(std::to_string(c.value)), std::string::npos);
    }
  }
  // The adapter the first call made stays; nothing was attached anywhere.
  EXPECT_EQ(area->gameObject()->GetComponents<CanvasEvents>().size(), 1u);
  // A real tap shows that no refused callback ended up on a list that a press, release or click
  // would run.
  Tap({50, 50});
  EXPECT_EQ(calls, 0);
}
