#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// Keeps one object for the whole run: the first one created survives scene loads, the
// copies a later scene (or a reload of the same scene) brings remove themselves.
class naodestroi final : public engine::Component {
  TILTRUN_COMPONENT(naodestroi)
 public:
  static engine::Handle<naodestroi> Instancia;

 protected:
  void Awake() override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
