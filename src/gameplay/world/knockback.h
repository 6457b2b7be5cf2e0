#pragma once

class Object;

// Adds roll: `degrees` more to turn, at `speed` degrees a frame.
void Roll(Object& obj, double degrees, double speed = 10);
// The per-frame knockback motion, run by the world-object end step while the object is neither hooked
// nor frozen: the hold counts down by the time scale, or else the knockback speed eases toward 0; the
// object slides kbSpd along kbDir, both scaled by the time scale.
void KnockbackUpdate(Object& obj);
// The gem sound to play now: successive pickups walk through three sounds.
int GemPickupSound();
