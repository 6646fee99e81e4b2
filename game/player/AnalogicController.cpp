/*
 * Turns drags on an on-screen knob into a movement axis for the ball. Start takes the rest
 * position and attaches the pointer handlers; the drag handlers then write the axis, and Update
 * passes it to the ball. Releasing the knob clears the axis at once while short tweens bring the
 * knob and its indicator home.
 */
#include "game/player/AnalogicController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/ui/Canvas.h"
#include "game/player/Ball.h"
#include "game/player/CanvasEventExtension.h"
#include "game/util/Swizzling.h"

namespace game {

namespace {

constexpr float kReturnTime = 0.1f;
}  // namespace

void AnalogicController::Start() {
  BallController::Start();
  if (!thumbstick) {
    // Leaving here keeps m_attached false, so OnDestroy has no handlers to remove.
    engine::Log::Error("AnalogicController: o campo thumbstick não foi definido", this);
    return;
  }
  // No return here: steering still works without a jump region.
  if (!touchRegion) engine::Log::Error("AnalogicController: o campo touchRegion não foi definido; não há como pular", this);
  // The axis is divided by dragRange, so zero or less must not reach the drag handlers.
  if (dragRange <= 0.f) {
    engine::Log::Error("AnalogicController: dragRange deve ser maior que zero (" + std::to_string(dragRange) + ")", this);
    return;
  }
  // The rest position is where the layout puts the knob; lay the canvases out first, as the
  // first frame may come before any UI pass has.
  engine::Canvas::UpdateAllLayouts();
  startPosition = thumbstick->transform()->position();
  Attach(true);
}

void AnalogicController::OnDestroy() {
  if (m_attached) Attach(false);
}

// Adding and removing share this one list, so each handler is removed with the same rect, event
// kind and callback it was added with.
void AnalogicController::Attach(bool add) {
  auto apply = [add](engine::RectTransform* rect, PointerEvents kind, const PointerCallback& cb) {
    if (!rect) return;
    if (add)
      CanvasEventExtension::AddHandler(rect, kind, cb);
    else
      CanvasEventExtension::RemoveHandler(rect, kind, cb);
  };
  // The press handler is inherited, so its member pointer belongs to the base class; a base
  // pointer to this object matches it.
  BallController* self = this;
  apply(touchRegion.get(), PointerEvents::OnPointerDown, PointerCallback(self, &AnalogicController::TouchRegion_OnPointerDown));
  apply(thumbstick.get(), PointerEvents::OnBeginDrag, PointerCallback(this, &AnalogicController::Thumbstick_OnBeginDrag));
  apply(thumbstick.get(), PointerEvents::OnDrag, PointerCallback(this, &AnalogicController::Thumbstick_OnDrag));
  apply(thumbstick.get(), PointerEvents::OnEndDrag, PointerCallback(this, &AnalogicController::Thumbstick_OnEndDrag));
  m_attached = add;
}

// Null when there is no indicator or it has no child, so callers test the result.
engine::Transform* AnalogicController::ShadowPiece() const {
  if (!shadow || shadow->transform()->childCount() == 0) return nullptr;
  return shadow->transform()->GetChild(0);
}

void AnalogicController::StopReturn() {
  // A finger that grabs the knob while it springs back takes it from there.
  m_knobReturn->Stop();
  m_shadowReturn->Stop();
  // This handle holds the piece's outward move as well as its way home, so stopping it keeps the
  // two from running together.
  m_pieceReturn->Stop();
}

void AnalogicController::Thumbstick_OnBeginDrag(engine::PointerEventData&) {
  StopReturn();
  if (engine::Transform* piece = ShadowPiece()) *m_pieceReturn = engine::Tween::MoveAxisTo(piece, 0, shadowRange, kReturnTime, true);
}

void AnalogicController::Thumbstick_OnDrag(engine::PointerEventData& eventData) {
  engine::Vec3 d = SceneQuery::Swizzling::WithZ(engine::Vec3(eventData.position, 0.f) - startPosition, 0.f);
  const float length = glm::length(d);
  // Shortens the offset but keeps its direction: with dragRange 100, a finger at (300, 400) is 500
  // away, so d becomes (60, 80) and the axis (0.6, 0.8).
  if (length > dragRange) d *= dragRange / length;
  engine::Transform* knob = thumbstick->transform();
  knob->setPosition(startPosition + d);
  // Read back from the knob, so that the axis and the indicator follow where it really stands.
  const engine::Vec3 placed = knob->position();
  m_axis = engine::Vec2((placed.x - startPosition.x) / dragRange, (placed.y - startPosition.y) / dragRange);
  if (shadow) {
    engine::Transform* s = shadow->transform();
    s->setPosition(placed);
    engine::Vec3 euler = s->eulerAngles();
    // Radians to degrees: an axis of (0, 1) gives 90, and (-1, 0) gives 180. The other two angles
    // stay as they are.
    euler.z = std::atan2(m_axis.y, m_axis.x) * 57.29578f;
    s->setEulerAngles(euler);
  }
}

void AnalogicController::Thumbstick_OnEndDrag(engine::PointerEventData&) {
  StopReturn();
  *m_knobReturn = engine::Tween::MoveTo(thumbstick->transform(), startPosition, kReturnTime).SetUnscaled();
  if (shadow) {
    *m_shadowReturn = engine::Tween::MoveTo(shadow->transform(), startPosition, kReturnTime);
    if (engine::Transform* piece = ShadowPiece()) *m_pieceReturn = engine::Tween::LocalMoveTo(piece, engine::Vec3(0.f), kReturnTime);
  }
  // Cleared now, not when the knob gets home, or the ball would still be pushed during the return.
  m_axis = engine::Vec2(0.f);
}

void AnalogicController::Update() {
  // Sent every frame while control is allowed, so a finger held still goes on steering.
  if (canControl()) ball->Move(m_axis.x, m_axis.y);
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAnalogicControllerTypes() {
  engine::Register<AnalogicController>("AnalogicController", "BallController")
                 .Field("thumbstick", &AnalogicController::thumbstick, {.label = "Analógico"})
                 .Field("dragRange", &AnalogicController::dragRange, {.label = "Range"})
                 .Field("shadow", &AnalogicController::shadow,
                        {.label = "Indicador de direção",
                         .tooltip = "Quando o jogador controlar o Analogico para movimentar a algum lado, esse objeto será "
                                    "usado como indicador para mostra-lo sobre qual lado ele está mandando a esfera ir",
                         .header = "Direction indicator"})
                 .Field("shadowRange", &AnalogicController::shadowRange,
                        {.label = "Range", .tooltip = "O quão longe o indicador deve sair de trás do analogico"})
                 .Field("touchRegion", &AnalogicController::touchRegion, {.label = "Área de pulo"})
                 .Field("startPosition", &AnalogicController::startPosition, {.readOnly = true})
                 .Property("axis", &AnalogicController::axis);
}

}  // namespace game
