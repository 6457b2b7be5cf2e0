#pragma once
#include <string>
#include <variant>

#include "engine/handle.h"

class Object;

// Knocks obj back along `dir` at `speed` (nothing for a static object): a step at once unless it is
// already sliding or frozen, `noControl` frames without control, the hold kept at least `hold`; a
// floating object also takes the push into its own motion.
void Kb(Object& obj, double dir, double speed, double hold = 0, double noControl = 0);
// Every speed of obj to 0.
void StopObject(Object& obj);
// A melee tool's hitbox touches a world object.
void MeleeHitsObject(Object& tool, Object& obj);
// Appends an instance or a kind name to obj's `ignores`, which the collision pass consults.
void IgnoreCollision(Object& obj, std::variant<Handle, std::string> other);

// Adds roll: `degrees` more to turn, at `speed` degrees a frame.
void Roll(Object& obj, double degrees, double speed = 10);
// The per-frame knockback motion, run by the world-object end step while the object is neither hooked
// nor frozen: the hold counts down by the time scale, or else the knockback speed eases toward 0; the
// object slides kbSpd along kbDir, both scaled by the time scale.
void KnockbackUpdate(Object& obj);
// The gem sound to play now: successive pickups walk through three sounds.
int GemPickupSound();
