#pragma once

inline constexpr int kFlashWhite = 16777215;

// The hit-flash state every world object carries: while a flash runs, the drawn blend colour switches
// between the flash colour and the normal one every `flashDur` frames, `flashCount` times. Colours are
// 24-bit, red in the low byte.
struct HitFlash {
  int flashTimer = 0;  // frames left in the current phase; 0: no flash running
  int flashCount = 0;  // phase changes still to come
  int flashDur = 4;    // frames per phase
  int flashCurrent = kFlashWhite;
  int flashColor = 6250451;
  int flashBack = kFlashWhite;  // what FlashStop restores
  int baseBlend = kFlashWhite;  // the normal colour
};

// No flash running, 4-frame phases, the default flash colour, and `base` as the normal colour.
void FlashSetup(HitFlash& obj, int base = kFlashWhite);
// Starts a flash (a running one starts over): it shows `colour` first, then changes `count` times.
void Flash(HitFlash& obj, int count, int colour, int duration = 10);
// One drawn frame of the flash: the colour to draw with. While paused the flash holds where it is.
int FlashUpdate(HitFlash& obj, bool paused);
// Ends any flash; the colour to draw with (`flashBack`).
int FlashStop(HitFlash& obj);
