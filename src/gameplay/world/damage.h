#pragma once

class Object;
class Projectile;

// The damage chain: strikes on the player and on other solids, down to death.

// A shot or a stinging bee strikes the player: knockback always, damage unless armor or the shield takes it.
void ObjectWasHit(Object& obj, Object& striker);
// A shot (or a melee tool) strikes a solid object; whether the shot stops.
bool ObjectHitByProjectile(Object& obj, Object& striker, double kbFactor = 1);
// The one damage routine; false when nothing was done (dead, undamageable or invulnerable).
bool ObjectDamage(Object& obj, double amount, Object* source = nullptr);
// Stops a shot that struck: inactive and still, and removed 2 frames later when it goes on a hit.
void ProjectileRetire(Projectile& shot);
