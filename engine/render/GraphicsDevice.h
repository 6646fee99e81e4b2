#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;

// The GPU renderer, seen without GL. Exists only while a window (or an offscreen
// surface) is open; headless runs have none, and everything that draws checks current().
class GraphicsDevice {
 public:
  virtual ~GraphicsDevice();
  static GraphicsDevice* current();

  // Draws every enabled camera by depth into its target, then gizmos (editor mode) and
  // the 2D canvas on the screen. `width` x `height` is the drawable size in pixels.
  virtual void RenderFrame(int width, int height) = 0;
  // Draws one camera now (mirror and probe cameras; also disabled ones).
  virtual void RenderCamera(Camera& camera) = 0;
  // The screen as last drawn, RGBA rows top to bottom.
  virtual bool ReadScreen(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
  virtual std::string description() const = 0;
  // Blocks until the GPU has finished what was asked of it (measurements).
  virtual void WaitIdle() = 0;

  // Swaps front and back faces while set (mirror views).
  static bool invertCulling();
  static void setInvertCulling(bool on);

 protected:
  static void setCurrent(GraphicsDevice* d);
};

}  // namespace engine
