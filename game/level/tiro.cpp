/*
 * Makes a projectile copy at the player's position whenever it is asked to shoot.
 */
#include "game/level/tiro.h"

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/data/TypeInfo.h"

namespace game {

namespace {
}

engine::GameObject* tiro::shootBullet() {
  if (!bulletTemplate || !player) {
    // Names one field only: if both are unset, the template is reported first.
    engine::Log::Error(std::string("tiro: ") + (!bulletTemplate ? "bulletTemplate" : "player") + " is not set", gameObject());
    return nullptr;
  }
  return engine::Instantiate(bulletTemplate.get(), player->position(), bulletTemplate->transform()->rotation());
}

// Reflection of this file's types; the folder's list calls it.
void RegistertiroTypes() {
  // The lambda ignores the event's value and drops the returned object, which gives the command
  // the signature it is registered with.
  engine::Register<tiro>("tiro", "Component")
                 .Field("bulletTemplate", &tiro::bulletTemplate)
                 .Field("player", &tiro::player)
                 .Command("shootBullet", std::function<void(tiro&, const engine::Value&)>([](tiro& t, const engine::Value&) { t.shootBullet(); }), false);
}

}  // namespace game
