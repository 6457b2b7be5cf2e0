#pragma once

class Object;

inline constexpr int kFlashWhite = 16777215;

// Resets obj's hit-flash fields: no flash running, 4-frame phases, the flash colour, and `base` as the
// normal and restored colour.
// Scaffold: the flash itself (Flash, FlashUpdate) comes with the issue "Particles, hit flash and trails,
// shadows and side fill, backdrop and HUD".
void FlashSetup(Object& obj, int base = kFlashWhite);
