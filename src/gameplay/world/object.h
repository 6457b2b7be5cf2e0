#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/instance.h"
#include "foundation/state_machine.h"
#include "gameplay/effects/flash.h"
#include "gameplay/items/properties.h"
#include "gameplay/world/hooks.h"

class Character;
class Melee;
class Player;
struct ItemData;

// The parent of every world object: obstacles, enemies, pickups, props, shops, projectiles, held items,
// the worm and the player. It gives every instance its fields, releases what hangs on it when it is
// destroyed, and in the end step moves, times and bounds it.
//
// Time scale: spin, motion, roll, knockback, the scale-bump decay, `god`, `stateTime` and `lifeTime`
// follow Game.spd; `destroyIn`, `freezeFor`, `ignoreFor`, `ignoreCol`, `noControlFor`, `bounceDelay`,
// `turnDelay`, `lifeStep` and the roll budget `rollDist` count real frames, also while paused.
class Object : public Instance, public StateMachine, public Properties, public HitFlash {
 public:
  void Create() override;
  void Destroy() override;
  void EndStep() override;

  // ---- The kind's own reactions ----
  // The collision pass, the damage chain and knockback call these where the kind's part of their work
  // falls; a kind overrides those it reacts to. The defaults are a plain world object's.

  // Damage chain.
  // Health is about to fall by `amount` (called after the hit flash).
  virtual void Damaged(double /*amount*/, Object* /*source*/) {}
  // Hit by a shot or a sting that did it no harm (its own shot, an armor point, invulnerable).
  virtual void HitHarmlessly() {}
  // Its last armor point went.
  virtual void LostLastArmor() {}
  // Whether its hurt is a sting (the player's face says so).
  virtual bool Stings() const { return false; }
  // What its death does beyond being dead: by default it goes 10 frames later with a bump.
  virtual void DeathEffects() {
    destroyIn = 10;
    scaleBump = 0.3;
  }

  // Struck by a shot or a melee tool that could damage it, after the damage: `k` is the knock it took,
  // `damage` the striker's. False lets the shot pass on.
  virtual bool HitByProjectile(Object& /*striker*/, double /*k*/, double /*damage*/) { return true; }
  // Struck by a swinging melee tool's tip, after the hit bump. False: the tool does not pause and may
  // strike it again. By default it takes the strike as a doubled shot from the holder.
  virtual bool HitByMelee(Melee& tool);
  // A strike counted toward its next gem (gem sources).
  virtual void GemStrike(double /*amount*/, double /*dir*/) {}

  // Contacts with the player's head.
  // As a danger it touched the head (`ignoreFor` already set): how it hurts.
  virtual void DangerTouch(Player& /*player*/) {}
  // As a solid it touched the head: true when its own contact is all that happens (no push).
  virtual bool PlayerContact(Player& /*player*/) { return false; }
  // Touched by a character's head (before any pick-up): true when its own interaction is all there is.
  virtual bool CharInteraction(Character& /*c*/) { return false; }
  // Whether a touch of the head is looked for at any distance (its origin lies at one end).
  virtual bool TouchesFromAfar() const { return false; }

  // Solid against solid. As the one acting (the higher priority), before anything: true ends the
  // contact here (it passes through, or its rail took care of it).
  virtual bool SolidContactBegins(Object& /*other*/) { return false; }
  // As the one acting, once the blow's force is known and before either moves.
  virtual void SolidContactStrikes(Object& /*other*/) {}
  // As the one acted on, at the end of the contact; `force` is the blow's.
  virtual void SolidContactStruck(Object& /*by*/, double /*force*/) {}
  // It pushes another out of itself from the point (px, py) along dir.
  virtual void PushesOutFrom(double /*px*/, double /*py*/, double /*dir*/) {}
  // It was pushed out of another from a point (and moved, unless static).
  virtual void PushedOutFromPoint() {}
  // The worm reached it (`hitByWorm` already set): true when its kind's own end is all there is.
  virtual bool EatenByWorm(const Object& /*worm*/) { return false; }

  // Identity and ownership.
  std::string ID = "none";  // kind string that hooks, touches and damage rules match on
  Handle owner = noone;     // who made or holds this one
  Handle target = noone;    // what this one acts on
  double value = 0;         // per-kind value (a gem rock's gem count ...)
  std::shared_ptr<ItemData> data;  // the item record of an item or weapon instance
  int subType = -1;                // variant, from a set record's `type`
  int subTypeMax = -1;             // number of variants, for the set editor

  // Kind flags.
  bool isSolid = true;  // solid contacts with the player and other solids; struck by projectiles
  bool isPickup = false, isShop = false, isStatic = false, isDanger = false, isProjectile = false;
  bool isPlayer = false, isDummy = false, isSpecial = false, isFloating = false, isGemSource = false;
  bool isPart = false, countAsKill = false, onRails = false;

  // Capabilities and status.
  bool canBeDamaged = true, canBeKnocked = true, canBePickedUp = false, canBeRemoved = true;
  bool canBeCover = false, usedAsCover = false;
  double coverAlpha = 0;
  bool keepInBounds = true, editable = true, inEdit = false, isSelected = false;
  bool active = true, dead = false, despawning = false, clearing = false, isPaused = false;
  bool hitPlayer = false, centerPassed = false, warned = false, hitByWorm = false;

  // Motion and orientation. `spd` is world units a frame at time scale 1 along `direction`.
  double spd = 0;
  double dir = 1;      // facing, 1 or -1: mirrors the drawn sprite
  double moveDir = 1;  // patrol direction sign
  double angle = 0, angleSpd = 0, angleFix = 0, finalAngle = 0, eAngle = 0;
  bool randAngle = false, randDir = false;
  double xSpd = 0, ySpd = 0, txSpd = 0, tySpd = 0;
  bool hasSpeedDir = false;
  double speedDir = 0, speedDist = 0;
  double xTarget = 0, yTarget = 0;  // the point others aim at; the position unless customTargetPoint
  bool customTargetPoint = false;
  double tx = 0, ty = 0;  // scratch target (the side pull-back)
  double weight = 10;
  double colPriority = 3;  // the higher acts on the lower; 100 collides even outside the game box
  double radius = 0;
  double wallBounciness = 0.7;  // speed kept off a playfield side; 0 or less: no side bounce
  double bounceDelay = 0, turnDelay = 0;
  double gbLeft = 0, gbRight = 1200;  // the playfield's side edges
  bool onLeftSide = false, onRightSide = false;
  bool isOnScreen = false, inView = false, inGameBox = false;
  bool parked = false;  // out of play: the collision pass leaves it unvisited (see PlayRoster)

  // Knockback and roll.
  double kbSpd = 0, kbSpdHold = 0, kbSpdDeccel = 0.5, kbDir = 0, kbPower = 0;
  double noControlFor = 0;
  double roll = 0, rollSpeed = 0, rollDist = 0;  // extra drawn turn; degrees of roll still to turn

  // Scale and shape.
  double scale = 1, size = 1, scaleBump = 0, scaleBumpDecay = 0.05, scaleFinal = 1, hitScaleBump = 0.1;
  double squish = 0, squishScale = 0, scaleTarget = 1;
  double width = 128, height = 128;
  double left = 0, top = 0, right = 0, bottom = 0;

  // Timers.
  double god = 5;        // no damage while above 0; follows the time scale
  double freezeFor = 1;  // frames frozen: no motion, spin, roll, knockback or side bounce
  double ignoreFor = 0, ignoreCol = 0, destroyIn = 0;
  double lifeTime = 0, lifeStep = 0;
  double shieldTimer = 0, shieldCooldown = 0, shieldScale = 0;

  // Set-record parameters.
  int sid = 0, setId = 0, hookId = 0, setIndex = 0, seq = 0;
  double param1 = 0, param2 = 0;

  // Lists (the property slots and buffs come with Properties).
  std::vector<std::variant<Handle, std::string>> ignores;  // instances or kind names not collided with
  std::vector<std::string> accepts;                         // item identifiers it accepts
  std::vector<std::shared_ptr<Hook>> hooks;                 // the slots it offers

  // Hook state.
  Handle hookedTo = noone;
  std::shared_ptr<Hook> hook;  // the host's slot it occupies
  bool customHook = false;     // it places itself while hung
  bool customStep = false;

  // Action zone.
  double range = 128;
  bool playerInZone = false;
  std::string actState = "none";  // set by ActSetup
  double actRadius = 0, charActRadius = 0;
  std::string charActItem = "none", charActState = "idle", charStateOnHit = "none";
  double zoneExpansion = 0;
  std::function<void(Object& player, Object& zone)> enterCallback;  // run when the player binds
  double distToTarget = 0, dirToTarget = 0;

  // Effects: the particle slot of solid contacts (-1 none); the hit flash is the HitFlash part.
  int colParticles = -1;

  // Fields of one family member each.
  Handle hitbox = noone;  // the player's head hitbox, a melee tool's tip
  double bodyWiggle = 0, speedDecDelay = 0;
  double xOff = 0, yOff = 0;
};

// Removes obj `frames` end steps from now, taking it out of contacts meanwhile.
void ObjectDestroy(Object& obj, double frames = 1);
// Despawning far below the view, the side bounce and the on-screen flags; run from the end step.
void ObjectCheckBounds(Object& obj);
// The drawn scale and angle from the current fields, so a new object is never drawn one frame at the
// wrong size or facing.
void ObjectSyncDrawn(Object& obj);
