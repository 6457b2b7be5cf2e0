#pragma once
#include "engine/instance.h"

// What a kind needs to have its shadow drawn by the shadow layer: the shadow sprite of its art (first
// frame), drawn with the instance's own position, scales, angle, blend and alpha.
struct ShadowCaster {
  int shadowSprite = -1;
};

// The shadow layer (depth 2: over static rocks and walls, under the moving world objects and the back
// particles): black tiles over the space beside a playfield narrower than the view, then the shadows of
// the static rocks ("RockStatic"). Its step holds the key that flips the "blur" setting.
class Shadows : public Instance {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
};

// Side fill: tiles of 256, starting 96 beyond each playfield edge, 8 columns a side.
inline constexpr double kFillTile = 256;
inline constexpr double kFillMargin = 96;
inline constexpr int kFillColumns = 8;
