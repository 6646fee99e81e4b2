#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/SceneEvent.h"
#include "engine/physics/Collider.h"

namespace game {

// A trigger volume that reports colliders entering and leaving it, both as scene-wired
// events and as typed events for code (checkpoints listen to the enter event).
class Trigger3D : public engine::Component {
  TILTRUN_COMPONENT(Trigger3D)
 public:
  using ColliderEvent = engine::Event<engine::Collider*>;

  std::string limitToTag;
  engine::SceneEvent onActivate;    // "called when this trigger is activated by a 3d collider"
  engine::SceneEvent onDeactivate;  // "called when this trigger is deactivated by a 3d collider"
  engine::SceneEvent onEnter;       // "called when a 3d collider enters this trigger"
  engine::SceneEvent onExit;        // "called when a 3d collider exists this trigger"

  bool Active() const { return !inside.empty(); }
  const std::vector<engine::Handle<engine::Collider>>& Inside() const { return inside; }
  engine::Collider* ColliderComponent();

  // Code listeners; raised right after the scene-wired listeners of the same event.
  engine::Event<>& OnActivate() { return m_onActivate; }
  engine::Event<>& OnDeactivate() { return m_onDeactivate; }
  ColliderEvent& OnEnter() { return m_onEnter; }
  ColliderEvent& OnExit() { return m_onExit; }

  // The engine's notifications, public so tests and relays can feed them.
  void HandleEnter(engine::Collider* other);
  void HandleExit(engine::Collider* other);

  engine::Handle<engine::Collider> col3D;
  std::vector<engine::Handle<engine::Collider>> inside;

 protected:
  void Awake() override;
  void OnTriggerEnter(engine::Collider* other) override { HandleEnter(other); }
  void OnTriggerExit(engine::Collider* other) override { HandleExit(other); }

 private:
  bool Counts(engine::Collider* other) const;
  engine::Event<> m_onActivate, m_onDeactivate;
  ColliderEvent m_onEnter, m_onExit;
};

}  // namespace game
