#pragma once

namespace engine {

// The back key (Escape; Android's back button and a pad's Back arrive as Escape) closes
// one thing per press: the topmost dialog first, then an open panel, then whatever a
// scene wires to it. Whoever acts on a press takes it; the others ask before acting.
class BackKey {
 public:
  // The key went down this frame, no dialog is open and nobody has taken this press.
  static bool pressed();
  // The key came up this frame, no dialog is open and nobody took the press.
  static bool released();
  // Takes the current press: it reads as taken until the key is down again.
  static void Take();
  // This press (down this frame, held, or up this frame) has been taken.
  static bool taken();
};

}  // namespace engine
