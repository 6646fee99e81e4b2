#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Service.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/DesktopWindow.h"

namespace engine {

class GlRenderer;

struct VideoOptions {
  WindowOptions window;
  std::string shaderDir;  // assets/shaders
  int fpsCap = -1;        // frames per second; -1 = none (the Screen setting can add one)
  bool keepLastFrame = false;  // read every frame back (for a screenshot after the last one)
  // The quality setting picks the anti-aliasing (no --msaa given): the window gets no
  // samples and the renderer draws the scene offscreen (see GlScreenTarget).
  bool qualityAntiAliasing = false;
  float density = 0.f;  // pixels per dp (--density); 0 asks the display
  bool wholeMeshes = false;  // see GlRenderer::Options::pieces
};

// Window, GL renderer and presentation: draws a frame, writes requested screenshots,
// swaps and paces. The app module and the benchmark use it; tests never need it.
class VideoService final : public Service {
 public:
  VideoService();
  ~VideoService() override;
  // The last service of the Render phase: everything else has drawn by now.
  void Render() override {
    if (isOpen()) PresentFrame();
  }
  bool Open(const VideoOptions& options, std::string& error);
  void Close();
  bool isOpen() const;

  // Applies Screen requests and the full-screen keys, draws every camera and the 2D
  // canvas, writes Screenshot::Capture requests, swaps and waits for the frame cap.
  void PresentFrame();
  // The last frame drawn (keepLastFrame), RGBA rows top to bottom.
  bool LastFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;
  std::string description() const;
  // Waits for the GPU to finish the frames asked so far.
  void WaitIdle();
  DesktopWindow& window() { return m_window; }

 private:
  void ApplyScreenRequests();
  VideoOptions m_options;
  DesktopWindow m_window;
  std::unique_ptr<GlRenderer> m_renderer;
  FramePacer m_pacer;
  unsigned m_seenRequest = 0;
  std::vector<uint8_t> m_last;
  int m_lastW = 0, m_lastH = 0;
};

}  // namespace engine
