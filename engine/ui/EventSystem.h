#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/UiInputFrame.h"

namespace engine {

// Turns pointer and navigation input into UI events for the objects under the
// pointers: enter/exit, down/up/click, initialize-potential-drag, begin drag/drag/end
// drag/drop, scroll, select/deselect, submit/cancel and move. Each finger is its own
// pointer, so several controls can be held at once.
//
// Clicks: a click goes to the object that took the press when the release happens over
// it (or over a child of it). A drag that begins on a different handler than the press
// (a button inside a draggable panel) sends pointer-up to the press at once and no click
// follows. A control that handles both (a slider) keeps its press through its own drag.
class EventSystem final : public Component {
  TILTRUN_COMPONENT(EventSystem)
 public:
  // The enabled event system of the loaded scenes, or null.
  static EventSystem* current();

  Handle<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  // Pixels a pointer must travel from its press before a drag begins.
  int pixelDragThreshold = 10;
  float repeatDelay = 0.5f;
  float inputActionsPerSecond = 10.f;
  float doubleClickTime = 0.3f;
  // Rings the selected control while keys or a pad drive the screens: from the first
  // move or submit (at once on a desktop) until a pointer presses again.
  bool showFocusRing = true;

  // Where a frame's input comes from. Empty: the engine's input (keys, mouse, fingers).
  std::function<void(UiInputFrame&)> inputSource;

  GameObject* currentSelectedGameObject() const { return m_selected.get(); }
  void SetSelectedGameObject(GameObject* go);
  void SetSelectedGameObject(GameObject* go, BaseEventData& data);

  // Graphics under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The live record of a pointer (mouse -1/-2/-3 or a finger id), or null.
  const PointerEventData* GetPointerData(int pointerId) const;

  // Handles one frame of input (Update does this with the engine's input).
  void Process(const UiInputFrame& frame);
  // The control the focus ring shows round now, or null.
  GameObject* focusRingTarget() const { return m_ring->target(); }

 protected:
  void Update() override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ProcessInput(const UiInputFrame& frame);
  PointerEventData& Pointer(int id, bool& created);
  void UpdatePointer(PointerEventData& p, Vec2 position, bool created);
  void ProcessPress(PointerEventData& p, bool isTouch);
  void ProcessRelease(PointerEventData& p, bool isTouch);
  void ProcessMove(PointerEventData& p);
  void ProcessDrag(PointerEventData& p);
  void HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data);
  void ProcessMouse(const UiInputFrame& frame);
  void ProcessTouches(const UiInputFrame& frame);
  bool SendMoveEvent(Vec2 move);
  void ReleaseAll();
  UiInputFrame ReadEngineInput();

  Transient<std::map<int, std::unique_ptr<PointerEventData>>> m_pointers;
  std::array<bool, 3> m_mouseWasDown{};
  Handle<GameObject> m_selected;
  bool m_selecting = false;
  int m_consecutiveMoves = 0;
  float m_prevActionTime = -1000.f;
  Vec2 m_lastMove{0.f};
  bool m_keysDrive = false;
  Transient<FocusRing> m_ring;
};

}  // namespace engine
