/*
 * Runs the window and the GL renderer as one unit and takes each frame from drawing to the screen.
 * Opening creates the window first, because the renderer needs its context, then publishes the
 * real size, dpi and density for the rest of the engine. Each presented frame applies screen
 * requests, follows size changes, draws, reads pixels back if they are wanted, swaps and then
 * waits for the frame cap. Closing undoes the setup in reverse and may be repeated.
 */
#include "engine/platform/VideoService.h"
#include "engine/platform/NativeHooks.h"

#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/GlResources.h"

namespace engine {

VideoService::VideoService() = default;
VideoService::~VideoService() { Close(); }

bool VideoService::isOpen() const { return m_window.isOpen() && m_renderer != nullptr; }

bool VideoService::Open(const VideoOptions& o, std::string& error) {
  Close();
  m_options = o;
  WindowOptions wo = o.window;
  // The renderer smooths the scene offscreen in this mode, so samples on the window would be
  // wasted.
  if (o.qualityAntiAliasing) {
    wo.msaaSamples = 0;
    wo.depthBuffer = false;  // the scene's depth lives with its offscreen colour
  }
  if (!m_window.Open(wo, error)) return false;
  GlRenderer::Options ro;
  ro.qualityAntiAliasing = o.qualityAntiAliasing;
  ro.pieces = !o.wholeMeshes;
  ro.shaderDir = o.shaderDir;
  // Taken from the window that opened, not from the option, which is only a preference.
  ro.gles = m_window.gles();
  m_renderer = GlRenderer::Create(ro, error);
  if (!m_renderer) {
    m_window.Close();
    return false;
  }
  int w = 0, h = 0;
  m_window.DrawableSize(w, h);
  Platform::setScreenSize(w, h);
  Screen::setDpi(m_window.Dpi());
  Platform::setDensity(o.density > 0.f ? o.density : m_window.Density());
  Screen::setFullScreen(m_window.fullscreen());
  // Later request versions are compared with this one, so only a change made after opening touches
  // the window.
  m_seenRequest = Screen::requestVersion();
  return true;
}

void VideoService::Close() {
  // The renderer has to go while the window's GL context still exists. The kept last frame is not
  // cleared.
  m_renderer.reset();
  GlResources::EndContext();
  m_window.Close();
}

std::string VideoService::description() const {
  if (!m_renderer) return "no renderer";
  return m_renderer->description() + (m_window.gles() ? " (GLES)" : "") + ", " + m_window.driver() + ", " +
         (m_options.qualityAntiAliasing ? std::string("anti-aliasing by the quality setting") : "MSAA " + std::to_string(m_window.msaaSamples()));
}

void VideoService::ApplyScreenRequests() {
  // F11, or Alt+Enter, switches full screen.
  const bool alt = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
  // Toggles from the window's actual state and only records the wish in Screen; the code below
  // carries it out once the request version has moved.
  if (Input::GetKeyDown(KeyCode::F11) || (alt && Input::GetKeyDown(KeyCode::Return))) Screen::setFullScreen(!m_window.fullscreen());
  if (Screen::requestVersion() == m_seenRequest) return;
  m_seenRequest = Screen::requestVersion();
  if (Screen::requestedWidth() > 0 && Screen::requestedHeight() > 0 && !Screen::fullScreen())
    m_window.SetSize(Screen::requestedWidth(), Screen::requestedHeight());
  m_window.SetFullscreen(Screen::fullScreen());
  m_window.SetVSync(Screen::vSyncCount() > 0);
}

void VideoService::PresentFrame() {
  if (!isOpen()) return;
  ApplyScreenRequests();
  int w = 0, h = 0;
  m_window.DrawableSize(w, h);
  // A drawable of zero size is ignored, and the frame is drawn at the previous size.
  if (w > 0 && h > 0 && (w != Platform::screenWidth() || h != Platform::screenHeight())) {
    Platform::setScreenSize(w, h);
    // A page zoom or a move to another display changes it too.
    if (m_options.density <= 0.f) Platform::setDensity(m_window.Density());
  }
  m_renderer->RenderFrame(Platform::screenWidth(), Platform::screenHeight());
  // Drawn before the read-back, so the overlay shows up in screenshots as well.
  if (NativeHooks::overlay) NativeHooks::overlay(m_window.native(), m_window.glContext());
  // Read the back buffer before the swap leaves it undefined.
  auto pending = Screenshot::TakePending();
  if (!pending.empty() || m_options.keepLastFrame) {
    std::vector<uint8_t> pixels;
    int pw = 0, ph = 0;
    if (m_renderer->ReadScreen(pixels, pw, ph)) {
      for (const std::string& path : pending) {
        std::string error;
        if (Screenshot::WritePng(path, pw, ph, pixels, error)) Log::Info("Screenshot written: " + path);
        else Log::Error(error);
      }
      if (m_options.keepLastFrame) {
        // Swapping avoids a copy but empties pixels of this frame, so it must follow the loop that
        // writes the files.
        m_last.swap(pixels);
        m_lastW = pw;
        m_lastH = ph;
      }
    } else {
      Log::Error("Cannot read the screen back for a screenshot");
    }
  }
  m_window.Swap();
  // The option wins over the game's setting: --fps-cap 30 with a target of 60 holds 30. With the
  // default of -1 the Screen value applies.
  const int cap = m_options.fpsCap > 0 ? m_options.fpsCap : Screen::targetFrameRate();
  m_pacer.Wait(cap);
}

void VideoService::WaitIdle() {
  if (m_renderer) m_renderer->WaitIdle();
}

bool VideoService::LastFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (m_last.empty()) return false;
  rgba = m_last;
  width = m_lastW;
  height = m_lastH;
  return true;
}

}  // namespace engine
