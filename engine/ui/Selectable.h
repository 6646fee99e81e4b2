#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTheme.h"

namespace engine {

class Graphic;

// Base of the controls: interactable state, colour tints per state and keyboard/pad
// navigation between controls.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3 };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
  struct ColorBlock {
    Color normalColor = UiTheme::tintNormal();
    Color highlightedColor = UiTheme::tintHighlighted();
    Color pressedColor = UiTheme::tintPressed();
    Color selectedColor = UiTheme::tintSelected();
    Color disabledColor = UiTheme::tintDisabled();
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic that shows the state; the first graphic on the object when unset.
  Handle<Graphic> targetGraphic;
  NavigationMode navigation = NavigationMode::Automatic;
  // Set neighbours win over the automatic search in their direction (controls on
  // different canvases, such as the map's nodes, are joined this way).
  Handle<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  bool interactable() const { return m_interactable; }
  void setInteractable(bool value);
  // Its own flag and every canvas group above it allow interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // The control navigation reaches from here in a direction (world space), or null.
  Selectable* FindSelectable(Vec3 direction) const;
  void Select();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

 public:
  // Backing field of interactable (files set it as "interactable").
  bool m_interactable = true;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Navigate(AxisEventData& eventData, Selectable* target);
  // Shows a state; instant skips the fade.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);

  bool m_pointerInside = false;
  bool m_pointerDown = false;
  bool m_hasSelection = false;

 private:
  SelectionState m_shownState = SelectionState::Normal;
  bool m_lastInteractable = true;
};

}  // namespace engine
