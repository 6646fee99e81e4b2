/*
 * Lets a test set pointer and key state by hand, run the engine frame by frame and read back which
 * events reached which object. The fixture holds one input frame, and a hook on the event system
 * copies it whenever input is asked for, so changed fields take effect at the next Step. Probe
 * components append to one journal shared by the whole process, which a test takes out and empties
 * in one call. The mouse helpers run a frame themselves, while the finger helpers just edit the
 * input and need a Step afterwards.
 */
#pragma once
// Shared set-up for UI tests: an overlay canvas, scripted pointer input and a handler
// that writes every event it receives into a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// A static inside an inline function is one object for every source file that includes this
// header, so it also outlives each test; SetUp clears it for that reason.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

inline std::vector<std::string> TakeJournal() {
  // Copied before clearing, so the next take returns just what was logged since this one.
  auto j = Journal();
  Journal().clear();
  return j;
}

// Receives everything; records "<object>.<Event>" (and what the test asks to keep).
class Probe : public engine::Component,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler {
  TILTRUN_COMPONENT(Probe)
 public:
  // Copies, because handlers get the event data by reference and it may change after the call.
  std::vector<engine::PointerEventData> clicks;
  void OnPointerEnter(engine::PointerEventData&) override { Log("Enter"); }
  void OnPointerExit(engine::PointerEventData&) override { Log("Exit"); }
  // The id keeps pointers apart: pointer 0 pressing object A gives "A.Down#0". Enter and Exit
  // carry no id, so two pointers entering A leave the same entry twice.
  void OnPointerDown(engine::PointerEventData& e) override { Log("Down#" + std::to_string(e.pointerId)); }
  void OnPointerUp(engine::PointerEventData& e) override { Log("Up#" + std::to_string(e.pointerId)); }
  void OnPointerClick(engine::PointerEventData& e) override {
    clicks.push_back(e);
    Log("Click#" + std::to_string(e.pointerId));
  }
  void Log(const std::string& what) { Journal().push_back(gameObject()->name + "." + what); }
};

// A draggable thing (a scrolling panel, a thumbstick knob).
class DragProbe : public engine::Component,
                  public engine::IInitializePotentialDragHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
  TILTRUN_COMPONENT(DragProbe)
 public:
  std::vector<engine::Vec2> deltas;
  void OnInitializePotentialDrag(engine::PointerEventData&) override { Log("InitDrag"); }
  void OnBeginDrag(engine::PointerEventData& e) override { Log("BeginDrag"); }
  void OnDrag(engine::PointerEventData& e) override {
    // Stored together with the "Drag" entry, so the nth delta belongs to the nth drag.
    deltas.push_back(e.delta);
    Log("Drag");
  }
  void OnEndDrag(engine::PointerEventData&) override { Log("EndDrag"); }
  void Log(const std::string& what) { Journal().push_back(gameObject()->name + "." + what); }
};

class DropProbe : public engine::Component, public engine::IDropHandler {
  TILTRUN_COMPONENT(DropProbe)
 public:
  engine::Handle<engine::GameObject> dropped;
  void OnDrop(engine::PointerEventData& e) override {
    // This is the object being dragged; the name written to the journal is that of the object it
    // was dropped on.
    dropped = e.pointerDrag;
    Journal().push_back(gameObject()->name + ".Drop");
  }
};

struct UiScene : ::testing::Test {
  engine::Runtime rt;
  engine::UiInputFrame input;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;

  void SetUp() override {
    Journal().clear();
    engine::Platform::setScreenSize(800, 600);
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    // The scene adds no event system of its own: creating the canvas above does that when none
    // exists, so the canvas has to come first.
    events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // A test can set this source to null to go through InputState instead.
    events->inputSource = [this](engine::UiInputFrame& f) { f = input; };
    input.mousePresent = true;
    // Off the screen, so nothing is hovered until a test moves the mouse.
    input.mousePosition = {-100.f, -100.f};
  }
  void TearDown() override { engine::Platform::setScreenSize(1280, 720); }

  // A UI object anchored at the parent's bottom-left corner: x, y, w, h in UI units.
  engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent ? parent->transform() : canvas->transform(), false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // With both anchors on one point, sizeDelta is the size itself. A 30 by 30 box at (10, 10)
    // covers 10 to 40 on both axes of its parent.
    rt->anchorMin = rt->anchorMax = rt->pivot = engine::Vec2(0.f);
    rt->sizeDelta = {w, h};
    rt->setAnchoredPosition({x, y});
    return go;
  }
  engine::Image* ImageBox(const std::string& name, engine::GameObject* parent, float x, float y, float w, float h) {
    return Box(name, parent, x, y, w, h)->AddComponent<engine::Image>();
  }

  // One frame; fingers that ended and the scroll wheel only last a frame.
  void Step() {
    rt.Frame(0.016);
    // Erased after the frame, so the event system sees an ended finger exactly once.
    std::erase_if(input.touches, [](auto& t) { return t.ended; });
    input.scrollDelta = engine::Vec2(0.f);
    // Direction, mouse buttons and fingers still down are left alone, so they count as held until
    // the test changes them.
    input.submit = input.cancel = false;
  }
  void MouseAt(float x, float y) {
    input.mousePosition = {x, y};
    Step();
  }
  void MouseDown(float x, float y) {
    input.mousePosition = {x, y};
    input.mouseButtons[0] = true;
    Step();
  }
  void MouseUp(float x, float y) {
    input.mousePosition = {x, y};
    input.mouseButtons[0] = false;
    Step();
  }
  void Finger(int id, float x, float y) {
    // A known finger moves and a new id is added. No frame runs, so several fingers can change
    // within one Step.
    for (auto& t : input.touches)
      if (t.fingerId == id) {
        t.position = {x, y};
        return;
      }
    input.touches.push_back({id, {x, y}, false});
  }
  void Lift(int id) {
    // The finger keeps its last position for the frame in which it ends; an unknown id changes
    // nothing.
    for (auto& t : input.touches)
      if (t.fingerId == id) t.ended = true;
  }
};

}  // namespace uitest
