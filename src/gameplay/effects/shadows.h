#pragma once
#include "engine/instance.h"
#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

// Scaffold: the shadow layer comes with the issue "Particles, hit flash and trails, shadows and side fill,
// backdrop and HUD".
class Shadows : public Instance {};

// A shadow decal laid over the shaft: not solid, drawn as it stands, two variants by p1.
class Shadow : public Object, public SpriteTable {
 public:
  void Create() override;
};
