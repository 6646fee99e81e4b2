#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/SceneEvent.h"

namespace game {

// Turns contacts with its collider into events wired in the scene, optionally only for
// objects with one tag.
class Detector : public engine::Component {
  TILTRUN_COMPONENT(Detector)
 public:
  std::string TagAtivar;  // empty: every object counts
  engine::SceneEvent m_OnCollisionEnter;
  engine::SceneEvent m_OnCollisionExit;
  engine::SceneEvent m_OnTriggerEnter;
  engine::SceneEvent m_OnTriggerExit;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  bool Counts(const engine::GameObject* other) const;
};

}  // namespace game
