#include "engine/ui/BackKey.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/ModalWindow.h"

namespace engine {

namespace {

// The frame of the runtime in which the current press was taken, and the frame in
// which that press was seen to end (a new runtime, as in tests, starts with nothing
// taken). The press is followed lazily: the components that ask do so every frame.
unsigned long long s_runtime = 0;  // the serial of the run that took it
long long s_takenFrame = -1;
long long s_endFrame = -1;

}  // namespace

void BackKey::Take() {
  s_runtime = Runtime::Get().serial();
  s_takenFrame = Time::frameCount();
  s_endFrame = -1;
}

bool BackKey::taken() {
  if (s_runtime != Runtime::Get().serial() || s_takenFrame < 0) return false;
  const long long frame = Time::frameCount();
  if (frame == s_takenFrame) return true;
  if (s_endFrame >= 0) return frame == s_endFrame;
  if (Input::GetKeyUp(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Escape)) {
    s_endFrame = frame;  // the taken press ends in this frame
    return true;
  }
  if (Input::GetKey(KeyCode::Escape) && !Input::GetKeyDown(KeyCode::Escape)) return true;
  s_takenFrame = -1;  // released unseen, or a new press
  return false;
}

bool BackKey::pressed() { return Input::GetKeyDown(KeyCode::Escape) && Modal::ModalWindow::openCount() == 0 && !taken(); }

bool BackKey::released() { return Input::GetKeyUp(KeyCode::Escape) && Modal::ModalWindow::openCount() == 0 && !taken(); }

}  // namespace engine
