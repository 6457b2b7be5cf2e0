#pragma once
#include "engine/instance.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

// The shadow layer (depth 2: over static rocks and walls, under the moving world objects and the back
// particles): black tiles over the space the view shows beyond the playfield's edges, then the shadow of
// every static rock (`RockStatic`). Its step holds the key that flips the "blur" setting.
class Shadows : public Instance {
 public:
  void Create() override;
  void Step() override;
  void Draw() override;
};

// Side fill: tiles of 256, starting 96 beyond each playfield edge, 8 columns a side or as many as the
// view needs.
inline constexpr double kFillTile = 256;
inline constexpr double kFillMargin = 96;
inline constexpr int kFillColumns = 8;

// A shadow decal laid over the shaft: not solid, drawn as it stands, two variants by p1.
class Shadow : public Object, public SpriteTable {
 public:
  void Create() override;
};
