#pragma once
#include <string>
#include <variant>

#include "engine/handle.h"

class Object;
class Player;
struct LengthDir;

// Knockback: an impulse that moves an object at once, then a knockback speed `kbSpd` held `kbSpdHold`
// frames and then eased to 0, with an optional loss of control and an extra roll. Speeds are world units a
// frame at time scale 1; directions degrees.

// Knocks obj back along `dir`: it jumps `speed` at once unless it is already sliding or frozen; the
// knockback keeps the larger speed and hold of the running one and the new one, takes the new direction,
// and `noControlFor` becomes `noControl` (0 clears a running loss of control). A floating object also
// gets the push added to its own motion. Static objects are never knocked.
void Kb(Object& obj, double dir, double speed, double hold = 0, double noControl = 0);
// The same with dir's cosine and sine already worked out (along is LengthDir(dir)).
void Kb(Object& obj, double dir, const LengthDir& along, double speed, double hold = 0, double noControl = 0);
// The per-frame knockback motion, run by the world-object end step while the object is neither hooked
// nor frozen: the hold counts down by the time scale, or else the knockback speed eases toward 0; the
// object slides kbSpd along kbDir, both scaled by the time scale.
void KnockbackUpdate(Object& obj);
// A plain knockback: 2 frames without control, the knockback speed replaced by `speed` along `dir`, and
// `rollAmount` more roll at `rollSpeed` degrees a frame.
void Knockback(Object& obj, double dir, double speed, double rollAmount = 0, double rollSpeed = 10);
// A push: the knockback speed and direction set with no hold; a floating object also takes at least that
// speed as its own, turns to dir and moves by it at once.
void Push(Object& obj, double dir, double speed);
// Adds roll: `degrees` more to turn, at `speed` degrees a frame.
void Roll(Object& obj, double degrees, double speed = 10);
// Stops the object's own motion: its speed and its velocity components with their targets.
void StopObject(Object& obj);

// Adds an instance, or an object kind by name ("Gem"), to what obj no longer collides with.
void IgnoreCollision(Object& obj, std::variant<Handle, std::string> other);

// A melee tool's tip touches a world object: the strike as the object's kind takes it (Object::HitByMelee).
// Afterwards the tool pauses and strikes that object no more until its hitbox is reset. False, with
// nothing done, for a tool that is not swinging, and for a kind that lets the tool strike it again (a
// static rock).
bool MeleeHitsObject(Object& tool, Object& obj);

// Drops a gem from src: it appears 64 x mult above src, within 96 of the playfield sides, and flies off
// along `dir`; it ignores src and every other gem. With `extra`, the player's extra-gem buff (the mined-gem
// one for a gem rock or vein) may drop one more, turned 45 degrees. Returns the first gem.
Object* DropGem(Object& src, double mult = 1, double dir = 90, bool extra = true);
// The first player instance, or nullptr.
Player* PlayerGet();
// The gem sound to play now: successive pickups walk through three sounds.
int GemPickupSound();
