/*
 * Answers whether a route point's wait condition holds at this moment, and registers the fields
 * that describe the point. The test keeps no state: it reads the target's current position on each
 * call, so a condition that held once can stop holding later.
 */
#include "game/core/AutopilotRoutePoint.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}  // namespace

bool AutopilotRoutePoint::WaitSatisfied() const {
  // Without a target there is nothing to wait for, so the point never holds anyone back.
  if (!waitTarget) return true;
  engine::Vec3 d = waitTarget->position() - waitPoint;
  // Height is ignored: a target at (3, 9, 4) with the wait point at the origin is 5 away.
  d.y = 0;
  const float dist = glm::length(d);
  // The two modes are exact opposites. At distance 5 with radius 5 the near wait is satisfied and
  // the far wait is not.
  return waitFar ? dist > waitRadius : dist <= waitRadius;
}

// Reflection of this file's types; the folder's list calls it.
void RegisterAutopilotRoutePointTypes() {
  engine::Register<AutopilotRoutePoint>("AutopilotRoutePoint", "Component")
                 .Field("radius", &AutopilotRoutePoint::radius, {.label = "Raio", .tooltip = "Alcançado a esta distância (horizontal)"})
                 .Field("speed", &AutopilotRoutePoint::speed, {.label = "Velocidade", .tooltip = "Velocidade máxima até o ponto"})
                 .Field("stop", &AutopilotRoutePoint::stop, {.label = "Parar"})
                 .Field("jump", &AutopilotRoutePoint::jump, {.label = "Pular"})
                 .Field("waitForDoor", &AutopilotRoutePoint::waitForDoor, {.label = "Esperar a porta"})
                 .Field("waitTarget", &AutopilotRoutePoint::waitTarget, {.label = "Esperar objeto", .header = "Espera"})
                 .Field("waitPoint", &AutopilotRoutePoint::waitPoint, {.label = "Ponto de espera"})
                 .Field("waitRadius", &AutopilotRoutePoint::waitRadius, {.label = "Raio de espera"})
                 .Field("waitFar", &AutopilotRoutePoint::waitFar, {.label = "Esperar longe"})
                 .Field("minHeight", &AutopilotRoutePoint::minHeight, {.label = "Altura mínima"})
                 .Field("follow", &AutopilotRoutePoint::follow, {.label = "Seguir"});
}

}  // namespace game
