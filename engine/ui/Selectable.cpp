/*
 * Turns pointer, selection and interactability changes into one shown state, and finds the next
 * control for a direction key. The handlers record flags, EvaluateAndTransition derives the state
 * from them, and DoStateTransition fades the target graphic to that state's colour. The selection
 * itself is held by the EventSystem: this code asks for a change there, and m_hasSelection follows
 * through OnSelect and OnDeselect. Navigation takes a set neighbour first and otherwise scores the
 * controls of the same panel by direction and distance.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Colour blocks are written as {"normalColor": ..., "fadeDuration": ...}; missing keys keep their values.
template <>
struct FieldCodec<Selectable::ColorBlock> {
  static std::string Expect() { return "{\"normalColor\", \"highlightedColor\", \"pressedColor\", \"selectedColor\", \"disabledColor\", \"colorMultiplier\", \"fadeDuration\"}"; }
  // Keys are applied in the order they are met, so those read before a bad one have already
  // changed the block when the error is thrown.
  static void Read(const Value& v, Selectable::ColorBlock& out, FieldContext*) {
    if (!v.is_object()) throw FieldError("expected " + Expect() + ", got " + DescribeJson(v));
    for (auto it = v.begin(); it != v.end(); ++it) {
      const std::string& k = it.key();
      try {
        if (k == "normalColor") ReadFloats(*it, &out.normalColor[0], 4, true);
        else if (k == "highlightedColor") ReadFloats(*it, &out.highlightedColor[0], 4, true);
        else if (k == "pressedColor") ReadFloats(*it, &out.pressedColor[0], 4, true);
        else if (k == "selectedColor") ReadFloats(*it, &out.selectedColor[0], 4, true);
        else if (k == "disabledColor") ReadFloats(*it, &out.disabledColor[0], 4, true);
        else if (k == "colorMultiplier") FieldCodec<float>::Read(*it, out.colorMultiplier, nullptr);
        else if (k == "fadeDuration") FieldCodec<float>::Read(*it, out.fadeDuration, nullptr);
        else throw FieldError("unknown key \"" + k + "\", expected " + Expect());
      } catch (FieldError& e) {
        // Puts the key in front of the place the inner error named, so the path reads from the
        // outside in. An unknown key is thrown inside the same try and gets its path here too.
        throw FieldError(e.what(), "." + k + e.where);
      }
    }
  }
  // Writes the same seven keys that Read accepts, so a new member of ColorBlock needs an entry in
  // Read, Write and Expect.
  static Value Write(const Selectable::ColorBlock& c) {
    auto col = [](const Color& x) { return FieldCodec<Color>::Write(x); };
    return Value{{"normalColor", col(c.normalColor)}, {"highlightedColor", col(c.highlightedColor)}, {"pressedColor", col(c.pressedColor)},
                 {"selectedColor", col(c.selectedColor)}, {"disabledColor", col(c.disabledColor)},
                 {"colorMultiplier", c.colorMultiplier}, {"fadeDuration", c.fadeDuration}};
  }
};

namespace {

// The panel a control belongs to for navigation: its nearest canvas group, else its
// root canvas. Keys never leave an open panel for the controls behind it.
const Component* NavigationGroup(const Component* c) {
  if (auto* group = c->GetComponentInParent<CanvasGroup>(true)) return group;
  if (auto* canvas = c->GetComponentInParent<Canvas>(true)) return canvas->rootCanvas();
  return nullptr;
}

// Point on the rectangle's edge in a local direction, as the navigation search starts there.
Vec2 PointOnEdge(const UiRect& r, Vec2 dir) {
  // Dividing by the larger component pushes the direction out to the edge: (3, 4) becomes (0.75,
  // 1), which on a 200 by 40 rectangle is 75 right of and 20 above the centre. A zero direction
  // skips the division and gives the centre.
  if (dir != Vec2(0.f)) dir /= std::max(std::abs(dir.x), std::abs(dir.y));
  return r.center() + Vec2(r.width * dir.x * 0.5f, r.height * dir.y * 0.5f);
}
}  // namespace

void Selectable::Awake() {
  // A graphic that is already set is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Recorded before the state is shown, so the next Update sees no change and does not start a
  // second transition.
  m_lastInteractable = IsInteractable();
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  // The pointer and selection flags are dropped here so that a control enabled again does not come
  // back pressed or highlighted from before.
  m_pointerInside = m_pointerDown = m_hasSelection = false;
  if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  // Called directly rather than through EvaluateAndTransition, which returns early for a component
  // that is not active and enabled.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
  // Canvas groups can change interactability without telling the control.
  bool now = IsInteractable();
  // Acts only when the answer changes; a transition every frame would keep restarting the fade.
  if (now != m_lastInteractable) {
    m_lastInteractable = now;
    EvaluateAndTransition();
  }
}

void Selectable::setInteractable(bool value) {
  if (m_interactable == value) return;
  m_interactable = value;
  // Turning off the control's own flag also gives up the selection. A change that comes from a
  // canvas group goes through Update instead, which changes the shown state and leaves the
  // selection alone.
  if (!value)
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
  // Brought up to date here so that Update does not repeat the transition below.
  m_lastInteractable = IsInteractable();
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::InteractableFor(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
  // The order of the tests is the priority: a control that is pressed, selected and under the
  // pointer shows Pressed, and one that is not interactable shows Disabled whatever its flags say.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (m_pointerDown) return SelectionState::Pressed;
  if (m_hasSelection) return SelectionState::Selected;
  if (m_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
  // The flags may still change while the control is inactive; OnEnable works out the state from
  // them later.
  if (!isActiveAndEnabled()) return;
  DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  m_shownState = state;
  // Without a colour transition or a graphic the state is recorded and nothing is drawn
  // differently.
  if (transition != Transition::ColorTint || !targetGraphic) return;
  Color tint = colors.normalColor;
  switch (state) {
    case SelectionState::Highlighted: tint = colors.highlightedColor; break;
    case SelectionState::Pressed: tint = colors.pressedColor; break;
    case SelectionState::Selected: tint = colors.selectedColor; break;
    case SelectionState::Disabled: tint = colors.disabledColor; break;
    default: break;
  }
  // An instant transition is a fade of zero length, so both kinds take the same path.
  targetGraphic->CrossFadeColor(tint * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration);
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // A control with navigation None can be pressed but does not take the selection.
  if (IsInteractable() && navigation != NavigationMode::None && e.eventSystem) e.eventSystem->SetSelectedGameObject(gameObject(), e);
  // Set even when the control is not interactable. The state still comes out as Disabled, but if
  // the control becomes interactable while held it shows Pressed.
  m_pointerDown = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // After the release the state falls back to Selected if the control holds the selection, else to
  // Highlighted if the pointer is still inside.
  m_pointerDown = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_pointerInside = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  // Leaving with the button held does not clear m_pointerDown, so the control stays Pressed until
  // the release.
  m_pointerInside = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  m_hasSelection = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  m_hasSelection = false;
  EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData& e) {
  Transform* t = transform();
  Selectable* target = nullptr;
  bool horizontal = navigation == NavigationMode::Horizontal || navigation == NavigationMode::Automatic;
  bool vertical = navigation == NavigationMode::Vertical || navigation == NavigationMode::Automatic;
  // A set neighbour that is inactive or not interactable gives null and blocks that direction: the
  // automatic search runs only when no neighbour is set.
  auto pick = [](const Handle<Selectable>& set) -> Selectable* {
    Selectable* s = set.get();
    return s && s->isActiveAndEnabled() && s->IsInteractable() ? s : nullptr;
  };
  switch (e.moveDir) {
    // The direction is turned by the control's rotation, so on a rotated control Right means its
    // own right side as seen in the world.
    case MoveDirection::Right: target = selectOnRight ? pick(selectOnRight) : horizontal ? FindSelectable(t->rotation() * Vectors::right) : nullptr; break;
    case MoveDirection::Left: target = selectOnLeft ? pick(selectOnLeft) : horizontal ? FindSelectable(t->rotation() * Vectors::left) : nullptr; break;
    case MoveDirection::Up: target = selectOnUp ? pick(selectOnUp) : vertical ? FindSelectable(t->rotation() * Vectors::up) : nullptr; break;
    case MoveDirection::Down: target = selectOnDown ? pick(selectOnDown) : vertical ? FindSelectable(t->rotation() * Vectors::down) : nullptr; break;
    default: break;
  }
  Navigate(e, target);
}

void Selectable::Navigate(AxisEventData& e, Selectable* target) {
  // With no target the selection stays where it is.
  if (target && e.eventSystem) e.eventSystem->SetSelectedGameObject(target->gameObject(), e);
}

Selectable* Selectable::FindSelectable(Vec3 dir) const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt || glm::length(dir) == 0) return nullptr;
  dir = glm::normalize(dir);
  // The edge point is found in local space, where the rectangle is axis-aligned, and then taken
  // back to the world as the start of the search.
  Vec3 localDir = glm::inverse(transform()->rotation()) * dir;
  Vec3 from = transform()->TransformPoint(Vec3(PointOnEdge(rt->rect(), Vec2(localDir)), 0.f));
  float best = 0;
  Selectable* bestPick = nullptr;
  const Component* group = NavigationGroup(this);
  for (Selectable* s : FindObjectsOfType<Selectable>()) {
    if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable() || s->navigation == NavigationMode::None) continue;
    // Compares the panels themselves, so controls under different canvas groups do not reach each
    // other by this search even on one canvas.
    if (NavigationGroup(s) != group) continue;
    RectTransform* srt = s->GetComponent<RectTransform>();
    if (!srt) continue;
    // The candidate's nearest point, not its centre: a wide slider right above a small
    // button is straight ahead of it.
    const UiRect r = srt->rect();
    // Brings the start point into the candidate's own space, where clamping it to the rectangle
    // gives the nearest point even if the candidate is rotated.
    const Vec3 local = s->transform()->InverseTransformPoint(from);
    const Vec2 nearest(std::clamp(local.x, r.x, r.xMax()), std::clamp(local.y, r.y, r.y + r.height));
    Vec3 v = s->transform()->TransformPoint(Vec3(nearest, 0.f)) - from;
    // When the start lies on or inside the candidate the nearest point is the start itself. The
    // centre then supplies a direction and keeps the score's division away from zero.
    if (glm::dot(v, v) < 1e-8f) v = s->transform()->TransformPoint(Vec3(r.center(), 0.f)) - from;
    float d = glm::dot(dir, v);
    // Drops what lies behind or exactly sideways, so a score is above zero and can beat the
    // starting best.
    if (d <= 0) continue;
    // Prefer what lies straight ahead and close: dot / distance squared.
    float score = d / glm::dot(v, v);
    // Straight ahead, 50 units away scores 0.02 and 100 away scores 0.01; 100 ahead and 100 aside
    // scores 100 / 20000 = 0.005. On a tie the candidate found first stays.
    if (score > best) {
      best = score;
      bestPick = s;
    }
  }
  return bestPick;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterSelectableTypes() {
  // The numbers repeat the values of the enums in the header and have to change together with
  // them.
  RegisterEnum<Selectable::Transition>("Transition", {{"None", 0}, {"ColorTint", 1}});
  RegisterEnum<Selectable::NavigationMode>("NavigationMode", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Automatic", 3}});
  // As a field, interactable reaches the bare flag. As a property it goes through setInteractable,
  // which also drops the selection and shows the new state.
  Register<Selectable>("Selectable", "Component")
                 .Field("interactable", &Selectable::m_interactable)
                 .Field("transition", &Selectable::transition)
                 .Field("colors", &Selectable::colors)
                 .Field("targetGraphic", &Selectable::targetGraphic)
                 .Field("navigation", &Selectable::navigation)
                 .Field("selectOnUp", &Selectable::selectOnUp)
                 .Field("selectOnDown", &Selectable::selectOnDown)
                 .Field("selectOnLeft", &Selectable::selectOnLeft)
                 .Field("selectOnRight", &Selectable::selectOnRight)
                 .Property("interactable", &Selectable::interactable, &Selectable::setInteractable)
                 .Command("Select", &Selectable::Select);
}

}  // namespace engine
