#pragma once
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title = "Tiltrun";
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool hidden = false;   // offscreen rendering: screenshots, benchmarks
  int msaaSamples = 4;   // 0 = off; dropped when the driver has no such format
  bool vsync = true;
  bool preferGles = false;
  bool depthBuffer = true;  // false when the scene draws offscreen and only the UI draws here
};

// The game window and its GL context (desktop GL 3.3 core, else GLES 3.0). Brings up
// SDL's video subsystem on its own, so it works whether or not input or audio did.
// Without a display (no DISPLAY / WAYLAND_DISPLAY, no SDL_VIDEODRIVER set) it uses
// SDL's offscreen driver, which needs no X server.
class DesktopWindow {
 public:
  DesktopWindow() = default;
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool Open(const WindowOptions& options, std::string& error);
  void Close();
  bool isOpen() const { return m_window != nullptr; }
  bool gles() const { return m_gles; }
  int msaaSamples() const { return m_samples; }
  const std::string& driver() const { return m_driver; }

  void Swap();
  // Size of the GL drawable in pixels (larger than the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  bool fullscreen() const { return m_fullscreen; }
  void SetFullscreen(bool on);
  void SetSize(int width, int height);
  // False when the driver cannot change it.
  bool SetVSync(bool on);
  float Dpi() const;
  // Drawable pixels per dp: in a browser the backing pixels per CSS pixel (the page's
  // capped devicePixelRatio), on a desktop the display's dpi over 96, else 1.
  float Density() const;
  SDL_Window* native() const { return m_window; }
  void* glContext() const { return m_context; }

 private:
  void SetIcon();
  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  bool m_videoUp = false;
  bool m_gles = false;
  bool m_fullscreen = false;
  int m_samples = 0;
  std::string m_driver;
};

}  // namespace engine
