#pragma once
#include "engine/async/Tween.h"
#include "engine/render/Gizmos.h"
#include "game/core/BaseBehaviour.h"

namespace game {

// Moves a part of the scene up or down between two marker heights.
class Door : public BaseBehaviour, public engine::GizmoDrawer {
  TILTRUN_COMPONENT(Door)
 public:
  engine::Handle<engine::Transform> doorTransform;
  float movimentSpeed = 6.f;
  bool m_isOpen = false;
  bool showGizmos = true;
  engine::Handle<engine::Transform> closedPosition;
  engine::Handle<engine::Transform> openedPosition;

  void Open();
  void Close();
  bool isOpen() const { return m_isOpen; }
  void setIsOpen(bool value);
  void SetState(bool open);
  void OnMovimentSpeedChanged();
  void OnDrawGizmos() override;

 private:
  void MoveTo(engine::Transform* marker);
};

}  // namespace game
