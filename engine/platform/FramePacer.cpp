/*
 * Waits on SDL's performance counter for the deadline kept in m_next, where 0 means that none is
 * set yet.
 */
#include "engine/platform/FramePacer.h"

#include <SDL.h>

#include "engine/platform/MainLoop.h"

namespace engine {

void FramePacer::Wait(int fps) {
  if (fps <= 0 || MainLoop::browserPaced()) {  // the browser paces its own frames
    m_next = 0;
    return;
  }
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t period = freq / static_cast<uint64_t>(fps);
  uint64_t now = SDL_GetPerformanceCounter();
  if (m_next == 0 || now > m_next + period) m_next = now;  // first frame, or far behind
  while (now < m_next) {
    const uint64_t leftMs = (m_next - now) * 1000 / freq;
    // A sleep may overrun, so it ends early: with 5 ms left it sleeps 4.
    if (leftMs > 1) SDL_Delay(static_cast<Uint32>(leftMs - 1));
    now = SDL_GetPerformanceCounter();
  }
  m_next += period;
}

}  // namespace engine
