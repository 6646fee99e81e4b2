/*
 * Keeps a target's health and speed as plain numbers that callers change through damage and slow
 * calls, and mirrors the health on a bar if one is set.
 */
#include "game/level/Enemy.h"

#include "engine/data/TypeInfo.h"
#include "engine/ui/Image.h"

namespace game {

void Enemy::Start() {
  speed = startSpeed;
  health = startHealth;
}

void Enemy::TakeDamage(float amount) {
  health -= amount;
  if (healthBar) healthBar->fillAmount = health / startHealth;
}

// Works from startSpeed, so slows replace one another: with startSpeed 10, Slow(0.5) gives 5 and
// Slow(0.2) after it gives 8.
void Enemy::Slow(float pct) { speed = startSpeed * (1.f - pct); }

// Reflection of this file's types; the folder's list calls it.
void RegisterEnemyTypes() {
  engine::Register<Enemy>("Enemy", "Component")
                 .Field("startSpeed", &Enemy::startSpeed)
                 .Field("speed", &Enemy::speed, {.readOnly = true})
                 .Field("startHealth", &Enemy::startHealth)
                 .Field("healthBar", &Enemy::healthBar)
                 .Property("health", &Enemy::GetHealth)
                 .Command("TakeDamage", &Enemy::TakeDamage)
                 .Command("Slow", &Enemy::Slow);
}

}  // namespace game
