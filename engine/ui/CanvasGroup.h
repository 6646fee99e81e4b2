#pragma once
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole UI subtree: alpha multiplies every graphic below it,
// interactable=false disables its controls, blocksRaycasts=false lets pointers through.
// Groups multiply down the hierarchy until one sets ignoreParentGroups.
class CanvasGroup final : public Component {
  TILTRUN_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // Effective values for an object, from the enabled groups on it and its ancestors.
  static float AlphaFor(const GameObject* go);
  static bool InteractableFor(const GameObject* go);
  static bool BlocksRaycastsFor(const GameObject* go);

 protected:
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace engine
