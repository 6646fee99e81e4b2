#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

namespace game {

// Changes the level clock: every entry into a volume tagged `tagGround` adds `extraTime`
// seconds (negative takes them off); `perdetempo` does the same from a scene event and
// then raises `pontonegativo`.
class perdeponto : public engine::Component {
  TILTRUN_COMPONENT(perdeponto)
 public:
  std::string tagGround = "Kill";
  float extraTime = 30.f;
  engine::SceneEvent pontonegativo;
  bool m_Ready = false;  // kept in files, shown read-only

  void perdetempo();

 protected:
  void OnTriggerEnter(engine::Collider* other) override;
  bool wantsFrameCalls() const override { return false; }
};

}  // namespace game
