/*
 * Opens an SDL window with a GL context by walking down a list of formats until one yields both,
 * and remembers which it was. The members m_window, m_context and m_videoUp record what is
 * currently up, and Close tears down just that, so it serves a reopening, a failed Open and the
 * destructor alike. The size, swap and mode calls check m_window first and do nothing to SDL
 * without one. The icon is computed pixel by pixel once the window exists.
 */
#include "engine/platform/DesktopWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/MainLoop.h"

namespace engine {

DesktopWindow::~DesktopWindow() { Close(); }

bool DesktopWindow::Open(const WindowOptions& o, std::string& error) {
  // A second Open starts from nothing; if it then fails, the earlier window is gone too.
  Close();
  const bool envDriver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  const bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  // In the browser the page's canvas is the window: no display variable, no offscreen
  // driver, and the GL is WebGL 2, a GLES 3.0 context.
  const bool browser = MainLoop::browserPaced();
  // The driver is chosen while video starts, so this hint has to come before SDL_InitSubSystem. A
  // driver named in the environment wins even for a hidden window.
  if (!envDriver && !browser && (o.hidden || !display)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the executable handles SIGINT and SIGTERM itself
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  // Set before any later step can fail, so that Close gives the subsystem back.
  m_videoUp = true;
  m_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?";

  struct Attempt {
    bool gles;
    int samples;
  };
  std::vector<Attempt> attempts;
  // Multisampling is given up before the kind of GL. With 4 samples and desktop GL preferred the
  // order is core 4x, core without, GLES 4x, GLES without.
  const std::vector<bool> kinds = browser ? std::vector<bool>{true} : std::vector<bool>{o.preferGles, !o.preferGles};
  for (bool gles : kinds) {
    if (o.msaaSamples > 0) attempts.push_back({gles, o.msaaSamples});
    attempts.push_back({gles, 0});
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  std::string lastError;
  for (const Attempt& a : attempts) {
    // SDL picks the window's pixel format from these attributes when it creates the window, so
    // they are set anew for each attempt, and a failed attempt's window is destroyed rather than
    // reused.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, a.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.samples);
    m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!m_window) {
      lastError = SDL_GetError();
      continue;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
      lastError = SDL_GetError();
      // Clearing m_window here lets the check after the loop stand for both: a window that is left
      // has a context.
      SDL_DestroyWindow(m_window);
      m_window = nullptr;
      continue;
    }
    m_gles = a.gles;
    // The count that was asked for, not one read back from the driver.
    m_samples = a.samples;
    break;
  }
  if (!m_window) {
    error = "cannot open a window with an OpenGL 3.3 or GLES 3.0 context (" + m_driver + "): " + lastError;
    Close();
    return false;
  }
  // The swap interval belongs to the current context, so this comes before SetVSync. A refused
  // interval does not fail Open.
  SDL_GL_MakeCurrent(m_window, m_context);
  m_fullscreen = o.fullscreen;
  SetVSync(o.vsync);
  SetIcon();
  return true;
}

// Goes in reverse order of creation: context, window, then video. Each member is reset, so a
// repeated call finds nothing to release.
void DesktopWindow::Close() {
  if (m_context) SDL_GL_DeleteContext(m_context);
  m_context = nullptr;
  if (m_window) SDL_DestroyWindow(m_window);
  m_window = nullptr;
  if (m_videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  m_videoUp = false;
}

void DesktopWindow::Swap() {
  if (m_window) SDL_GL_SwapWindow(m_window);
}

void DesktopWindow::DrawableSize(int& w, int& h) const {
  // Without a window the caller gets 0 by 0 instead of stale values.
  w = h = 0;
  if (m_window) SDL_GL_GetDrawableSize(m_window, &w, &h);
}

void DesktopWindow::SetFullscreen(bool on) {
  if (!m_window || on == m_fullscreen) return;
  // m_fullscreen changes only when SDL agrees, so a failed switch can be asked for again.
  if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) m_fullscreen = on;
  else Log::Warning(std::string("Cannot switch full screen: ") + SDL_GetError());
}

void DesktopWindow::SetSize(int w, int h) {
  if (m_window && w > 0 && h > 0) SDL_SetWindowSize(m_window, w, h);
}

bool DesktopWindow::SetVSync(bool on) {
  if (!m_window) return false;
  if (!on) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive first (late frames tear instead of waiting a whole blank), then plain.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

float DesktopWindow::Dpi() const {
  float ddpi = 0, hdpi = 0, vdpi = 0;
  int index = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
  // A negative index means that the window's display is unknown, and the first display answers
  // instead. If that has no usable dpi either, 96 is assumed.
  if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, &hdpi, &vdpi) != 0 || ddpi <= 0) return 96.f;
  return ddpi;
}

float DesktopWindow::Density() const {
#ifdef __EMSCRIPTEN__
  const double ratio = EM_ASM_DOUBLE({ return window.devicePixelRatio || 1; });
  return ratio > 0 ? static_cast<float>(ratio) : 1.f;
#else
  float ddpi = 0, hdpi = 0, vdpi = 0;
  int index = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
  if (SDL_GetDisplayDPI(index < 0 ? 0 : index, &ddpi, &hdpi, &vdpi) != 0 || ddpi <= 0) return 1.f;
  // A 144 dpi display gives 1.5; the fallback of 1 above matches the 96 that Dpi assumes.
  return ddpi / 96.f;
#endif
}

void DesktopWindow::SetIcon() {
  // The ball on a rounded tile, drawn here so no image file is needed.
  constexpr int kSize = 64;
  std::vector<Uint32> px(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres mapped to -1..1 with y down: x = 0 gives about -0.984 and x = 63 gives
      // 0.984.
      float fx = (static_cast<float>(x) + 0.5f) / kSize * 2.f - 1.f, fy = (static_cast<float>(y) + 0.5f) / kSize * 2.f - 1.f;
      // Tile: rounded square.
      float qx = std::max(std::abs(fx) - 0.7f, 0.f), qy = std::max(std::abs(fy) - 0.7f, 0.f);
      // Negative inside the tile. The corners have radius 0.28 around points at 0.7, so the sides
      // lie at 0.98 and the outermost pixels stay transparent.
      float tile = std::sqrt(qx * qx + qy * qy) - 0.28f;
      float r = 0.30f, g = 0.52f, b = 0.86f, a = tile < 0.f ? 1.f : 0.f;
      float bx = fx, by = fy - 0.02f;
      float d = std::sqrt(bx * bx + by * by);
      if (d < 0.58f) {
        // Lit from the top-left.
        float nz = std::sqrt(std::max(0.f, 1.f - (d / 0.58f) * (d / 0.58f)));
        // nz is the sphere's normal towards the viewer, 1 in the middle and 0 at the rim. In the
        // middle the light is 0.35 + 0.65 * 0.6 = 0.74.
        float light = std::clamp(0.35f + 0.65f * ((-bx * 0.5f - by * 0.5f) / 0.58f * 0.7f + nz * 0.6f), 0.f, 1.2f);
        r = std::min(0.93f * light + 0.05f, 1.f);
        g = std::min(0.27f * light + 0.03f, 1.f);
        b = std::min(0.30f * light + 0.03f, 1.f);
        a = 1.f;
      }
      auto q = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
      px[static_cast<size_t>(y * kSize + x)] = (q(a) << 24) | (q(b) << 16) | (q(g) << 8) | q(r);
    }
  // The surface borrows px instead of copying it, so px must live until the surface is freed.
  // ABGR8888 matches the packing above, alpha in the top byte and red in the lowest.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return;
  SDL_SetWindowIcon(m_window, s);
  SDL_FreeSurface(s);
}

}  // namespace engine
