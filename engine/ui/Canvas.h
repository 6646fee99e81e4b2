#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// The root of a UI tree. A screen-space overlay canvas covers the screen: its world
// space is screen pixels (origin bottom-left, y up), so UI positions and pointer
// positions compare directly. A world-space canvas is a rectangle placed in the scene.
// Graphics draw in hierarchy order, so a later sibling is drawn on top; canvases draw by
// sortingOrder (higher on top), overlays above world-space ones.
class Canvas final : public Component {
  TILTRUN_COMPONENT(Canvas)
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Camera for pointer rays into a world-space canvas; the main camera when unset.
  Handle<Camera> worldCamera;

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // UI units to screen pixels (from the CanvasScaler when there is one).
  float scaleFactor() const { return m_scaleFactor; }
  RectTransform* rectTransform() const;

  // Places an overlay on the screen, applies the scaler and lays out the whole tree.
  void UpdateLayout();
  // Graphics to draw, first drawn first; numbers their depth.
  std::vector<Graphic*> CollectGraphics() const;
  // Draw commands of the whole canvas (after UpdateLayout).
  void Populate(UiDrawList& list) const;

  // Active root canvases, in drawing order (first drawn first).
  static std::vector<Canvas*> ActiveRootCanvases();
  // Lays out every active root canvas; the event system and the renderer call this.
  static void UpdateAllLayouts();
  // The pointer ray of a screen point: along +z for an overlay, from the camera for a
  // world-space canvas (false when there is no camera).
  bool ScreenPointToRay(Vec2 screen, Vec3& origin, Vec3& direction) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  float m_scaleFactor = 1.f;
};

}  // namespace engine
