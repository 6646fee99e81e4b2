/*
 * Turns one frame of mouse, finger and navigation input into calls on handler components. Update
 * picks the input, ProcessInput refreshes layouts and then runs touches, mouse and navigation in
 * that order, and the focus ring is updated last. Each pointer keeps a record in m_pointers
 * between frames; a raycast refreshes what it is over, and the press, move, drag and release steps
 * compare that with the stored handles to choose the events. Navigation events go to the single
 * selected object instead.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"
#include "engine/data/TypeInfo.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EnabledList.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Indexed by button number in the order of InputButton. The ids are negative so that
// ProcessTouches can tell mouse records from fingers by sign alone.
constexpr int kMouseIds[3] = {-1, -2, -3};

// Lengths are compared squared: with a dead zone of 0.6, (0.5, 0.3) gives 0.34 < 0.36 and so None.
// An exact diagonal counts as vertical, so (1, 1) is Up.
MoveDirection DirectionOf(Vec2 v, float deadZone) {
  if (v.x * v.x + v.y * v.y < deadZone * deadZone) return MoveDirection::None;
  if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

// The lowest object that is an ancestor of (or equal to) both.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  // Null also results when the two are in separate trees; the caller's walks then run all the way
  // up to each root.
  if (!a || !b) return nullptr;
  for (Transform* t = a->transform(); t; t = t->parent())
    if (b->transform() == t || b->transform()->IsChildOf(t)) return t->gameObject();
  return nullptr;
}

// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
EnabledList<EventSystem>& Enabled() {
  static EnabledList<EventSystem> list;
  return list;
}
}  // namespace

// Defined here because EventData.h only forward-declares EventSystem.
GameObject* BaseEventData::selectedObject() const { return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr; }

EventSystem* EventSystem::current() {
  // While a load builds its objects, one may be enabled but not yet told: search then.
  if (Runtime::Get().building()) {
    for (EventSystem* es : FindObjectsOfType<EventSystem>())
      if (es->isActiveAndEnabled()) return es;
    return nullptr;
  }
  const std::vector<EventSystem*>& on = Enabled().items();
  // The usual case of one entry skips building hierarchy positions. With several, the first live
  // one in hierarchy order wins, whatever order they were enabled in.
  if (on.size() == 1) return on.front()->destroyedFlag() || !on.front()->isActiveAndEnabled() ? nullptr : on.front();
  const std::vector<EventSystem*> live = Enabled().InTreeOrder();
  return live.empty() ? nullptr : live.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  BaseEventData data(this);
  SetSelectedGameObject(go, data);
}

void EventSystem::SetSelectedGameObject(GameObject* go, BaseEventData& data) {
  if (m_selecting) {
    Log::Error("Selection changed from inside a select or deselect handler; ignored", go);
    return;
  }
  // Selecting the object that is already selected sends no events.
  if (m_selected.get() == go) return;
  // Guards against nested changes from the handlers below. Execute catches std::exception, so a
  // handler that throws one still lets the flag be cleared.
  m_selecting = true;
  ExecuteEvents::Execute<IDeselectHandler>(m_selected.get(), [&](IDeselectHandler& h) { h.OnDeselect(data); });
  // Assigned between the two calls: deselect handlers still see the old object as selected, select
  // handlers already see the new one.
  m_selected = go;
  ExecuteEvents::Execute<ISelectHandler>(go, [&](ISelectHandler& h) { h.OnSelect(data); });
  m_selecting = false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastResult> out;
  auto canvases = Canvas::ActiveRootCanvases();
  // Both loops run backwards, so the last canvas and its last graphic come out first.
  // UpdatePointer relies on this when it takes the front entry as the hit.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    Vec3 origin, dir;
    if (!canvas->ScreenPointToRay(screen, origin, dir)) continue;
    auto graphics = canvas->CollectGraphics();
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      Graphic* graphic = *g;
      if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
      RectTransform* rt = graphic->rectTransform();
      Vec2 local;
      // The ray is turned into a point in the graphic's own space, so the rectangle test also
      // holds for rotated or scaled graphics.
      if (!rt || !rt->RayToLocalPoint(origin, dir, local) || !graphic->hitRect().Contains(local)) continue;
      if (!graphic->IsRaycastLocationValid(local)) continue;
      if (!CanvasGroup::BlocksRaycastsFor(graphic->gameObject())) continue;
      RaycastResult r;
      r.gameObject = graphic->gameObject();
      r.graphic = graphic;
      r.sortingOrder = canvas->sortingOrder;
      r.depth = graphic->depth();
      r.screenPosition = screen;
      // The w of 1 makes the matrix apply its translation to the local point.
      r.worldPosition = Vec3(graphic->transform()->localToWorldMatrix() * Vec4(local, 0.f, 1.f));
      out.push_back(r);
    }
  }
  return out;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  const PointerEventData* p = GetPointerData(pointerId);
  return p && p->pointerEnter;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = m_pointers->find(pointerId);
  return it == m_pointers->end() ? nullptr : it->second.get();
}

PointerEventData& EventSystem::Pointer(int id, bool& created) {
  // Indexing inserts an empty slot for an unknown id, and that emptiness is what marks the pointer
  // as new. Records are held by unique_ptr, so references to them stay valid while other pointers
  // are added.
  auto& slot = (*m_pointers)[id];
  created = !slot;
  if (!slot) {
    slot = std::make_unique<PointerEventData>(this);
    slot->pointerId = id;
  }
  return *slot;
}

void EventSystem::UpdatePointer(PointerEventData& p, Vec2 position, bool created) {
  p.Reset();
  // The delta needs the old position, so it is computed before the position is overwritten. A new
  // pointer has no old position and gets zero instead of a jump from the origin.
  p.delta = created ? Vec2(0.f) : position - p.position;
  p.position = position;
  auto hits = RaycastAll(position);
  p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Update() {
  if (current() != this) return;  // a second event system stays idle
  Process(inputSource ? [&] {
    UiInputFrame f;
    inputSource(f);
    return f;
  }() : ReadEngineInput());
}

void EventSystem::Awake() { m_keysDrive = !Platform::isMobile(); }

void EventSystem::OnEnable() { Enabled().Add(this); }

void EventSystem::OnDisable() {
  Enabled().Remove(this);
  // Handlers in the middle of a press, drag or hover get their closing events now, because no
  // later frame would send them.
  ReleaseAll();
  m_ring->Clear();
}

void EventSystem::Process(const UiInputFrame& frame) {
  ProcessInput(frame);
  // Runs after the input, so the ring follows a selection made in this same frame.
  m_ring->Follow(showFocusRing && sendNavigationEvents && m_keysDrive ? m_selected.get() : nullptr);
}

void EventSystem::ProcessInput(const UiInputFrame& frame) {
  // Layouts come first because the racasts below test against the rectangles.
  Canvas::UpdateAllLayouts();
  // Also releases fingers that vanished without reporting their end.
  ProcessTouches(frame);
  // Fingers take over from the mouse (touch screens also report a pretend mouse).
  if (!frame.touches.empty())
    m_mouseWasDown = {};
  else if (frame.mousePresent)
    ProcessMouse(frame);
  if (!sendNavigationEvents) return;
  // Pointers were handled above and a press clears this flag, so when a press and a key arrive in
  // one frame the keys win.
  if (frame.move != Vec2(0.f) || frame.submit || frame.cancel) m_keysDrive = true;
  bool used = false;
  // Also called with a zero move while a repeat is counting, so that letting go resets the count
  // and the next push acts at once.
  if (frame.move != Vec2(0.f) || m_consecutiveMoves) used = SendMoveEvent(frame.move);
  // A move that its handler marked as used suppresses submit and cancel for this frame.
  if (used || !m_selected) return;
  if (frame.submit) {
    BaseEventData data(this);
    ExecuteEvents::Execute<ISubmitHandler>(m_selected.get(), [&](ISubmitHandler& h) { h.OnSubmit(data); });
  }
  // The selection is read again here, so if a submit handler changed it, cancel goes to the new
  // object.
  if (frame.cancel) {
    BaseEventData data(this);
    ExecuteEvents::Execute<ICancelHandler>(m_selected.get(), [&](ICancelHandler& h) { h.OnCancel(data); });
  }
}

void EventSystem::ProcessMouse(const UiInputFrame& frame) {
  bool created = false;
  PointerEventData& left = Pointer(kMouseIds[0], created);
  // Only the left record casts a ray; the other two buttons copy its position and hit, since they
  // share one cursor.
  UpdatePointer(left, frame.mousePosition, created);
  left.scrollDelta = frame.scrollDelta;
  for (int b = 0; b < 3; ++b) {
    PointerEventData* p = &left;
    if (b > 0) {
      bool c2 = false;
      p = &Pointer(kMouseIds[b], c2);
      p->Reset();
      p->delta = left.delta;
      p->position = left.position;
      p->scrollDelta = Vec2(0.f);
      p->pointerCurrentRaycast = left.pointerCurrentRaycast;
    }
    p->button = static_cast<PointerEventData::InputButton>(b);
    // Hover first: the pointer is over what it presses before it presses it.
    if (b == 0) ProcessMove(*p);
    // Here held is the state now and pressed the state left by the previous frame. For a click
    // that fits within one frame, pressed and held are both false but mouseDown is true: the
    // second test presses and the third releases.
    bool held = frame.mouseButtons[b], pressed = m_mouseWasDown[b];
    // Let go first (a release and a new press in one frame), then press, then let go
    // of a press that began and ended within this frame: the instant click.
    if (pressed && (!held || frame.mouseUp[b])) ProcessRelease(*p, false), pressed = false;
    if (!pressed && (held || frame.mouseDown[b])) ProcessPress(*p, false), pressed = true;
    if (pressed && !held) ProcessRelease(*p, false);
    m_mouseWasDown[b] = held;
    ProcessDrag(*p);
  }
  // Scrolling is sent once per frame, outside the button loop, to the nearest object that handles
  // it.
  if (left.IsScrolling()) {
    GameObject* over = left.pointerCurrentRaycast.gameObject.get();
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(left); });
  }
}

void EventSystem::ProcessTouches(const UiInputFrame& frame) {
  std::vector<int> seen;
  for (const auto& t : frame.touches) {
    seen.push_back(t.fingerId);
    bool created = false;
    PointerEventData& p = Pointer(t.fingerId, created);
    UpdatePointer(p, t.position, created);
    p.button = PointerEventData::InputButton::Left;
    // A finger's first appearance is its press, even if it has already ended, so a tap within one
    // frame still gets both press and release.
    if (created) ProcessPress(p, true);
    if (t.ended) {
      ProcessRelease(p, true);
      // Erasing the record makes a later touch with the same id count as new and press again.
      m_pointers->erase(t.fingerId);
      continue;
    }
    ProcessMove(p);
    ProcessDrag(p);
  }
  // A finger that disappeared without reporting its end is released where it was last.
  std::vector<int> gone;
  // Ids are collected first because erasing inside this loop would invalidate its iterator. Mouse
  // records have negative ids and are left alone.
  for (auto& [id, p] : *m_pointers)
    if (id >= 0 && std::find(seen.begin(), seen.end(), id) == seen.end()) gone.push_back(id);
  for (int id : gone) {
    PointerEventData& p = *(*m_pointers)[id];
    // Casts again from the last position, since the objects under it may have changed; the delta
    // becomes zero.
    UpdatePointer(p, p.position, false);
    ProcessRelease(p, true);
    m_pointers->erase(id);
  }
}

// Pressing the selected control or a child of it keeps the selection, while pressing anything
// else, even empty space, clears it. Nothing here selects the pressed control.
void EventSystem::DeselectIfSelectionChanged(GameObject* currentOver, BaseEventData& data) {
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
  if (selectHandler != m_selected.get()) SetSelectedGameObject(nullptr, data);
}

void EventSystem::ProcessPress(PointerEventData& p, bool isTouch) {
  GameObject* over = p.pointerCurrentRaycast.gameObject.get();
  m_keysDrive = false;
  p.eligibleForClick = true;
  p.delta = Vec2(0.f);
  p.dragging = false;
  // Restored before the initialize-potential-drag event below, whose handler may switch it off for
  // this one press.
  p.useDragThreshold = true;
  p.pressPosition = p.position;
  p.pointerPressRaycast = p.pointerCurrentRaycast;
  DeselectIfSelectionChanged(over, p);
  // A finger has had no hover step before its press, so its enter events are sent here, ahead of
  // pointer-down.
  if (isTouch && p.pointerEnter.get() != over) HandlePointerExitAndEnter(p, over);

  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // An object that handles clicks but not pointer-down still becomes the press target, otherwise
  // the release would have nothing to match.
  if (!pressed) pressed = clickHandler;

  float now = Time::unscaledTime();
  if (pressed && pressed == p.lastPress.get()) {
    // The gap is measured from the previous press on the same object. With 0.3 seconds, presses at
    // 1.0, 1.2 and 1.6 count 1, 2, 1.
    p.clickCount = now - p.clickTime < doubleClickTime ? p.clickCount + 1 : 1;
  } else {
    p.clickCount = 1;
  }
  p.clickTime = now;
  p.pointerPress = pressed;
  p.rawPointerPress = over;
  p.pointerClick = clickHandler;

  // This only names a candidate; dragging stays false until ProcessDrag sees enough movement.
  p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  if (p.pointerDrag)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(p.pointerDrag.get(),
                                                            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

// Sends pointer-up, then click, drop and end-drag. The press and drag handles are cleared only
// after the events that need them, so a drop handler can still read pointerDrag.
void EventSystem::ProcessRelease(PointerEventData& p, bool isTouch) {
  GameObject* over = p.pointerCurrentRaycast.gameObject.get();
  ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  // The handler is searched upwards from the release point, so pressing a button and releasing
  // over its label still matches.
  if (p.pointerPress && p.pointerPress.get() == upHandler && p.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(p.pointerPress.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  if (p.pointerDrag && p.dragging) ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(p); });
  p.eligibleForClick = false;
  // Kept for the click count of the next press; an empty press leaves the earlier value in place.
  if (p.pointerPress) p.lastPress = p.pointerPress;
  p.pointerPress = nullptr;
  p.rawPointerPress = nullptr;
  p.pointerClick = nullptr;
  if (p.pointerDrag && p.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(p.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  p.dragging = false;
  p.pointerDrag = nullptr;
  if (isTouch) {
    HandlePointerExitAndEnter(p, nullptr);  // a lifted finger hovers nothing
  } else if (over != p.pointerEnter.get()) {
    // Going through null empties the whole hover chain, so ancestors shared by both objects get an
    // exit and a fresh enter.
    HandlePointerExitAndEnter(p, nullptr);
    HandlePointerExitAndEnter(p, over);
  }
}

void EventSystem::ProcessMove(PointerEventData& p) { HandlePointerExitAndEnter(p, p.pointerCurrentRaycast.gameObject.get()); }

void EventSystem::ProcessDrag(PointerEventData& p) {
  // A press zeroes the delta, so no drag begins in the frame of the press itself.
  if (!p.IsPointerMoving() || !p.pointerDrag) return;
  if (!p.dragging) {
    Vec2 moved = p.position - p.pressPosition;
    float threshold = static_cast<float>(pixelDragThreshold);
    // Squared lengths again: with a threshold of 10, a move of (6, 8) gives 100 >= 100 and begins
    // the drag.
    if (!p.useDragThreshold || glm::dot(moved, moved) >= threshold * threshold) {
      ExecuteEvents::Execute<IBeginDragHandler>(p.pointerDrag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
      p.dragging = true;
    }
  }
  // The handle is tested again because a begin-drag handler may have destroyed the object.
  if (!p.dragging || !p.pointerDrag) return;
  if (p.pointerPress.get() != p.pointerDrag.get()) {
    // The drag belongs to another handler (a scrolling panel): the press is over.
    ExecuteEvents::Execute<IPointerUpHandler>(p.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    p.eligibleForClick = false;
    if (p.pointerPress) p.lastPress = p.pointerPress;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(p.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::HandlePointerExitAndEnter(PointerEventData& p, GameObject* newEnter) {
  // Forget hovered objects that were destroyed in the meantime.
  p.hovered.erase(std::remove_if(p.hovered.begin(), p.hovered.end(), [](auto& h) { return !h; }), p.hovered.end());
  // Also taken when the entered object was destroyed: its handle is empty, but surviving ancestors
  // in the hovered list still get their exit. The list runs from child to parent, so the reverse
  // walk exits parents first.
  if (!newEnter || !p.pointerEnter) {
    for (auto it = p.hovered.rbegin(); it != p.hovered.rend(); ++it)
      ExecuteEvents::Execute<IPointerExitHandler>(it->get(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.hovered.clear();
    if (!newEnter) {
      p.pointerEnter = nullptr;
      return;
    }
  }
  if (p.pointerEnter.get() == newEnter) return;
  // Objects from the common ancestor upwards stay hovered and get no event. Moving from one button
  // to its sibling exits the first and enters the second, and their panel notices nothing.
  GameObject* root = CommonRoot(p.pointerEnter.get(), newEnter);
  if (GameObject* old = p.pointerEnter.get()) {
    for (Transform* t = old->transform(); t && t->gameObject() != root; t = t->parent()) {
      GameObject* g = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
      p.hovered.erase(std::remove(p.hovered.begin(), p.hovered.end(), Handle<GameObject>(g)), p.hovered.end());
    }
  }
  p.pointerEnter = newEnter;
  // The chain is gathered before any handler runs, so a handler that reparents something cannot
  // change who is entered.
  std::vector<GameObject*> entering;
  for (Transform* t = newEnter->transform(); t && t->gameObject() != root; t = t->parent()) entering.push_back(t->gameObject());
  for (GameObject* g : entering) {
    ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
    p.hovered.push_back(g);
  }
}

bool EventSystem::SendMoveEvent(Vec2 move) {
  if (move == Vec2(0.f)) {
    m_consecutiveMoves = 0;
    return false;
  }
  float now = Time::unscaledTime();
  // Moves less than 90 degrees apart count as the same direction; a sharper turn skips the waits
  // below.
  bool similar = glm::dot(move, m_lastMove) > 0;
  // The first repeat waits repeatDelay, later ones follow the action rate. With 0.5 and 10, a held
  // key moves at once, again just after 0.5 seconds, then about every 0.1.
  if (similar && m_consecutiveMoves == 1) {
    if (now <= m_prevActionTime + repeatDelay) return false;
  } else if (similar && m_consecutiveMoves > 1) {
    // The lower bound prevents division by zero and caps the wait at 100 seconds.
    if (now <= m_prevActionTime + 1.f / std::max(0.01f, inputActionsPerSecond)) return false;
  }
  AxisEventData data(this);
  data.moveVector = move;
  data.moveDir = DirectionOf(move, 0.6f);
  // A push too weak to have a direction counts as letting go, so the next firm push acts
  // immediately.
  if (data.moveDir == MoveDirection::None) {
    m_consecutiveMoves = 0;
    return false;
  }
  // This path leaves the data unused, so a submit in the same frame still reaches the newly
  // selected object.
  if (!m_selected && firstSelectedGameObject) {
    // Keyboard or pad navigation starts at the first selected object.
    SetSelectedGameObject(firstSelectedGameObject.get());
  } else {
    ExecuteEvents::Execute<IMoveHandler>(m_selected.get(), [&](IMoveHandler& h) { h.OnMove(data); });
  }
  // A turn restarts the count at 1, which brings back the long first delay.
  if (!similar) m_consecutiveMoves = 0;
  ++m_consecutiveMoves;
  m_prevActionTime = now;
  m_lastMove = move;
  return data.used();
}

// Ends each pointer's drag, press and hover without sending a click or drop, then forgets all
// records, so input afterwards starts with new ones.
void EventSystem::ReleaseAll() {
  for (auto& entry : *m_pointers) {
    PointerEventData* p = entry.second.get();  // not a structured binding: lambdas capture it
    if (p->pointerDrag && p->dragging)
      ExecuteEvents::Execute<IEndDragHandler>(p->pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(*p); });
    ExecuteEvents::Execute<IPointerUpHandler>(p->pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(*p); });
    HandlePointerExitAndEnter(*p, nullptr);
  }
  m_pointers->clear();
  m_mouseWasDown = {};
}

UiInputFrame EventSystem::ReadEngineInput() {
  UiInputFrame f;
  // On a phone the "mouse" is only the first finger again; fingers are read below. A
  // mouse that never reported anything points nowhere (and a headless run has none).
  f.mousePresent = !Platform::isMobile() && Input::mouseSeen();
  f.mousePosition = Input::mousePosition();
  for (int b = 0; b < 3; ++b) {
    f.mouseButtons[b] = Input::GetMouseButton(b);
    f.mouseDown[b] = Input::GetMouseButtonDown(b);
    f.mouseUp[b] = Input::GetMouseButtonUp(b);
  }
  f.scrollDelta = Input::mouseScrollDelta();
  for (const Touch& t : Input::touches()) {
    if (t.isMouse) continue;  // the mouse pretending to be a finger: handled as the mouse
    f.touches.push_back({t.fingerId, t.position, !t.touching()});
  }
  f.move = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
  // Submit and cancel fire only on the frame the key goes down, while the axes above report a held
  // state that SendMoveEvent paces.
  f.submit = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
  f.cancel = Input::GetKeyDown(KeyCode::Escape);
  return f;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterEventSystemTypes() {
  Register<EventSystem>("EventSystem", "Component")
                 .Field("firstSelectedGameObject", &EventSystem::firstSelectedGameObject)
                 .Field("sendNavigationEvents", &EventSystem::sendNavigationEvents)
                 .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
                 .Field("repeatDelay", &EventSystem::repeatDelay)
                 .Field("inputActionsPerSecond", &EventSystem::inputActionsPerSecond)
                 .Field("doubleClickTime", &EventSystem::doubleClickTime)
                 .Field("showFocusRing", &EventSystem::showFocusRing);
}

}  // namespace engine
