#pragma once

class Explosion;
class Object;

// Knocks obj back along dir at `speed`: it keeps sliding for `hold` frames, then slows; `noControl`
// frames without control. Static objects are not moved.
void Kb(Object& obj, double dir, double speed, double hold = 0, double noControl = 0);
// A blast at (x, y) that pushes what lies within `radius`; the new explosion, or nullptr when the game
// state allows none (game over, the set editor).
Explosion* Boom(double x, double y, double radius = 256);

// Adds roll: `degrees` more to turn, at `speed` degrees a frame.
void Roll(Object& obj, double degrees, double speed = 10);
// The per-frame knockback motion, run by the world-object end step while the object is neither hooked
// nor frozen: the hold counts down by the time scale, or else the knockback speed eases toward 0; the
// object slides kbSpd along kbDir, both scaled by the time scale.
void KnockbackUpdate(Object& obj);
// The gem sound to play now: successive pickups walk through three sounds.
int GemPickupSound();
