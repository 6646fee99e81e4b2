#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Image;

// The ring round the control keys and pads act on: a band of the accent colour just
// outside the control's own image, with a copy of the face drawn over its inside, so
// the label and any handle stay on top. Two children of the control, made when the
// focus arrives and removed when it leaves; the event system moves it.
class FocusRing {
 public:
  static constexpr float kWidth = 7.f;  // canvas units outside the control's edge
  static constexpr const char* kName = "FocusRing";

  // Rings `target` (null, inactive or without an image: no ring); called every frame.
  void Follow(GameObject* target);
  void Clear();
  // The control ringed now, or null.
  GameObject* target() const { return m_outer ? m_target.get() : nullptr; }

 private:
  Handle<GameObject> m_target;
  Handle<Image> m_face;  // the control's own image
  Handle<GameObject> m_outer, m_inner;
};

}  // namespace engine
