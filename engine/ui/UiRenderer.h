#pragma once
#include <memory>
#include <string>

#include "engine/core/Service.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Canvas2D;
class Texture;

// Draws the UI through the renderer's 2D canvas: every active canvas in order (world-
// space ones first, under the overlays), then the immediate-mode labels.
class UiRenderer {
 public:
  // The whole UI of this frame into `target` (screen pixels, origin top-left).
  static void DrawFrame(Canvas2D& target, int screenWidth, int screenHeight);
  // One list; for world-space commands `camera` projects them (skipped without one).
  static void Draw(const UiDrawList& list, Canvas2D& target, int screenHeight, const Camera* camera);
  // The texture of an image by name (cached; null and one error log when it cannot be read).
  static std::shared_ptr<Texture> LoadTexture(const std::string& name);
};

// The UI pass of each frame, a service of the runtime: added after the physics, tweens,
// audio and input and before the video service, so the UI is drawn before the frame
// is shown.
class UiPass final : public Service {
 public:
  void Render() override;
  // The level editor hides the scene's screen UI while a designer edits the world under it.
  bool visible = true;
};

}  // namespace engine
