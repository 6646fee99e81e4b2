/*
 * Draws the route in the editor's gizmos as green wire spheres joined by lines, and registers the
 * point list and time limit for reflection.
 */
#include "game/core/AutopilotRoute.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"
#include "game/core/AutopilotRoutePoint.h"

namespace game {

namespace {
}  // namespace

void AutopilotRoute::OnDrawGizmos() {
  engine::Gizmos::setColor({0.2f, 1.f, 0.4f, 1.f});
  const AutopilotRoutePoint* last = nullptr;
  for (auto& p : points) {
    // Empty entries are skipped without touching the previous point, so a list of A, empty, C
    // still gets a line from A to C.
    if (!p) continue;
    engine::Gizmos::DrawWireSphere(p->transform()->position(), p->radius);
    if (last) engine::Gizmos::DrawLine(last->transform()->position(), p->transform()->position());
    last = p.get();
  }
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAutopilotRouteTypes() {
  engine::Register<AutopilotRoute>("AutopilotRoute", "Component")
                 .Field("points", &AutopilotRoute::points, {.label = "Pontos"})
                 .Field("timeLimit", &AutopilotRoute::timeLimit, {.label = "Tempo limite", .tooltip = "Segundos de jogo até a rota falhar"});
}

}  // namespace game
