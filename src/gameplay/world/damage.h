#pragma once

class Object;
class Player;
class Projectile;

// Frames the game stands still on a hurt or a lost hat.
inline constexpr double kHitStop = 5;

// The damage chain. A striker (a shot, a bee, a melee tool) gives its heading `direction`, the knockback
// it deals `kbPower`, its `owner`, its PROP_DAMAGE and its aim point (`xTarget`, `yTarget`). Health falls
// only in ObjectDamage; at 0 ObjectDie marks the object dead and schedules its removal, and for the player
// ends the run.

// A shot or a stinging bee strikes the player. It always knocks; it damages only when the striker is not
// obj's own, no armor point takes the hit (one is spent here first, even while invulnerable or shielded)
// and obj can be damaged now (which pops a raised shield). Otherwise the player only flinches.
void ObjectWasHit(Object& obj, Object& striker);
// Spends an armor point when obj has one; the player's last point knocks its hat off.
bool ObjectHitArmor(Object& obj);
// Whether damage may apply now: not dead, not invulnerable (`god` exactly 0) and damageable. A raised
// shield pops instead (`shieldTimer` -1) and the answer is false. False for no instance.
bool ObjectCanBeDamaged(Object* obj);
// A shot or a melee tool strikes a solid object: knock, sparks, and when it can be damaged, damage and the
// reaction of its kind. Returns whether the shot stops (a damageable gem lets it pass on).
bool ObjectHitByProjectile(Object& obj, Object& striker, double kbFactor = 1);
// The one damage routine: flash, the player's flinch, health down (kept within [0, maximum]), death at
// 0. An object with maximum health 0 flashes and flinches but never loses health. False, with nothing
// done, while obj is dead, undamageable or invulnerable.
bool ObjectDamage(Object& obj, double amount, Object* source = nullptr);
// The player's flinch: shake, face, hit-stop, 30 invulnerable frames, the hurt sounds. `amount` is not
// used. A dead player no longer flinches.
void PlayerGotDamaged(Player& player, double amount, Object* source = nullptr);
// One of the hurt voices, now and then the rare third one.
void SoundPlayerHit();
// Health changed within [0, maximum health]; the new health.
double HpChange(Object& obj, double delta);
// The new armor.
double ArmorChange(Object& obj, double delta);
// Marks obj dead, once: the kill count, removal a few frames later by kind, the player's end of the run.
void ObjectDie(Object& obj);
// Ends the run (in test play: back to the editor).
void PlayerDie(Player& player);
// Stops a shot that struck: inactive and still, removed 2 frames later unless it stays.
void ProjectileRetire(Projectile& shot);
