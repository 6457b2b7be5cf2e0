#pragma once
#include <string>
#include <vector>

#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

// Rocks, walls, gems and spikes: the inanimate obstacles of the shaft. Their creation values and the
// parts of their steps that place, draw and collide them.
// Scaffold: splitting, mining, gem drops and cover come with the rocks issue (rocks, walls, gems and
// spikes).

// The base floating rock.
class Rock : public Object, public SpriteTable {
 public:
  void Create() override;
  void EndStep() override;
  bool canBeSplit = true;
};

// The ordinary floating rock, in six size classes by param1.
class nRock : public Rock {
 public:
  void Create() override;
  std::vector<std::string> eValues;
};

class RockRound : public Rock {
 public:
  void Create() override;
};

// Fixed rocks: never moved, never damaged.
class StaticRock : public Rock {
 public:
  void Create() override;
};

// The big fixed rock: fifteen rock and shadow pairs, by param1.
class RockStatic : public StaticRock {
 public:
  void Create() override;
  std::vector<int> shadows;
  int shadowSprite = -1;
};

class GemRock : public Rock {
 public:
  void Create() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  double hitsToGem = 2, hits = 0;
};

// A long static barrier of `scale` segments.
class Wall : public Object {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;
  double savedDir = 0, savedDirReset = 0;
  double xPush = 0, yPush = 0, aPush = 0;
};

class WallStatic : public Wall {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;
};

// A gem vein in the rock, mined with the melee tool.
class WallGem : public Object, public SpriteTable {
 public:
  void Create() override;
  double hitsToGem = 2, hits = 0;
};

class Gem : public Object {
 public:
  void Create() override;
  void EndStep() override;
};

class Spikes : public Object, public SpriteTable {
 public:
  void Create() override;
  void Draw() override;
};

// Segment pitch of the two wall kinds, world units.
inline constexpr double kWallSegment = 64;
inline constexpr double kWallStaticSegment = 384;
