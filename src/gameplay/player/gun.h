#pragma once

class Weapon;

// Guns: a held Weapon whose record is a gun. It aims at its holder's target on its own and, in combat,
// fires whenever its gates let it; a target nearer than the holder's melee range gets one swing of the
// tool instead. The gun's end step is Weapon::GunStep.

// Advances the gun's gates by one asked frame, in order: the take spin, the cover hold, the hold coming
// down, the delay, the reload pause. True when it may fire now. The delay and the pause follow the time
// scale; the spin and the hold move by fixed steps.
bool WeaponIsReady(Weapon& gun);
// Fires one shot: one or more projectiles from the muzzle with the first-shot and critical bonuses and
// the gun's spread, the holder's recoil, the next delay and reload pause, the shot's sound and flash.
void WeaponAttack(Weapon& gun);
