/*
 * Slides a panel to the height of one of two markers. setIsOpen and edits of m_isOpen lead to
 * SetState, which either starts a tween through Open or Close or, for a door being authored in the
 * editor, sets the position at once. Open and Close called directly move the panel and leave
 * m_isOpen as it was.
 */
#include "game/core/Door.h"

#include <algorithm>

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "engine/render/Gizmos.h"
#include "engine/render/MeshFilter.h"

namespace game {

using namespace engine;


void Door::MoveTo(Transform* marker) {
  if (!doorTransform || !marker) return;
  const float from = doorTransform->position().y;
  const float to = marker->position().y;
  // Already level with the marker, so no tween is started. Otherwise a rise from 0 to 3 at speed 6
  // takes 0.5 seconds, and speed 0 gives duration 0.
  if (from == to) return;
  // Only the height moves, at the door's speed: duration = distance / speed.
  const float duration = movimentSpeed > 0 ? std::abs(to - from) / movimentSpeed : 0.f;
  // The panel is a collider the ball runs into: it moves with the fixed steps.
  Tween::MoveAxisTo(doorTransform.get(), 1, to, duration).SetFixedStep();
}

void Door::Open() { MoveTo(openedPosition.get()); }
void Door::Close() { MoveTo(closedPosition.get()); }

void Door::setIsOpen(bool value) {
  if (value == m_isOpen) return;
  m_isOpen = value;
  SetState(value);
}

void Door::SetState(bool open) {
  // Play mode is wherever the game runs; the authoring editor (a dormant door, or the
  // editor's edit mode) places doors at once.
  const bool editing = Runtime::Exists() && Runtime::Get().editMode;
  // Outside the editor this holds even for an inactive door; inside it, the door must be active
  // and edit mode off.
  if (!Platform::isEditor() || (isActiveAndEnabled() && !editing)) {
    if (open)
      Open();
    else
      Close();
    return;
  }
  Transform* marker = open ? openedPosition.get() : closedPosition.get();
  // Takes over the marker's whole position, x and z included, where MoveTo changes the height
  // alone.
  if (doorTransform && marker) doorTransform->setPosition(marker->position());
}

// Runs after an edit of the speed: -2 becomes 0, which MoveTo turns into a move of duration 0.
void Door::OnMovimentSpeedChanged() { movimentSpeed = std::max(0.f, movimentSpeed); }

void Door::OnDrawGizmos() {
  if (!showGizmos || !doorTransform) return;
  auto ghost = [&](Transform* marker, Color color, bool current) {
    if (!marker) return;
    // The ghost matching m_isOpen is drawn 10% larger, so it stands out from the other.
    const float grow = current ? 1.1f : 1.f;
    Gizmos::setColor(color);
    for (MeshFilter* mf : doorTransform->GetComponentsInChildren<MeshFilter>(true)) {
      auto mesh = mf->sharedMesh();
      if (!mesh) continue;
      Transform* part = mf->transform();
      const Vec3 pos = part == doorTransform.get() ? marker->position()
                                                   : marker->position() + part->TransformVector(part->localPosition());
      Gizmos::DrawMesh(mesh, pos, part->rotation(), part->lossyScale() * grow);
    }
  };
  // Red is the closed place, green the open one, both half transparent.
  ghost(closedPosition.get(), Color(1, 0, 0, 0.5f), !m_isOpen);
  ghost(openedPosition.get(), Color(0, 1, 0, 0.5f), m_isOpen);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterDoorTypes() {
  Register<Door>("Door", "BaseBehaviour")
                        .Field("doorTransform", &Door::doorTransform)
                        .Field("movimentSpeed", &Door::movimentSpeed, {.onChange = "OnMovimentSpeedChanged"})
                        .Field("m_isOpen", &Door::m_isOpen, {.onChange = "SetState", .onChangePassesValue = true})
                        .Field("showGizmos", &Door::showGizmos)
                        .Field("closedPosition", &Door::closedPosition)
                        .Field("openedPosition", &Door::openedPosition)
                        .Property("isOpen", &Door::isOpen, &Door::setIsOpen)
                        .Command("Open", &Door::Open)
                        .Command("Close", &Door::Close)
                        .Command("SetState", &Door::SetState)
                        .Command("OnMovimentSpeedChanged", &Door::OnMovimentSpeedChanged);
}

}  // namespace game
