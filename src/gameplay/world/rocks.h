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
  // Spun by the knock; an explosive shot deals its damage twice.
  bool HitByProjectile(Object& striker, double k, double damage) override;
  bool HitByMelee(Melee& tool) override;  // breaks where the tip bites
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
  bool HitByMelee(Melee& tool) override;  // the tool glances off and may strike again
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
  bool HitByProjectile(Object& striker, double k, double damage) override;  // a shot counts as one strike
  bool HitByMelee(Melee& tool) override;                                    // mined
  void GemStrike(double amount, double dir) override;
  void DeathEffects() override;
  double hitsToGem = 2, hits = 0;
};

// A long static barrier of `scale` segments.
class Wall : public Object {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;
  bool PlayerContact(Player& player) override;  // the head slides along it
  bool TouchesFromAfar() const override { return true; }
  void PushesOutFrom(double px, double py, double dir) override;  // remembered for the draw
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
  bool HitByMelee(Melee& tool) override;  // mined
  void GemStrike(double amount, double dir) override;
  double hitsToGem = 2, hits = 0;
};

class Gem : public Object {
 public:
  void Create() override;
  void EndStep() override;
  bool HitByProjectile(Object& striker, double k, double damage) override;  // flies off; the shot passes on
  bool HitByMelee(Melee& tool) override;                                    // batted away, rolling
  bool CharInteraction(Character& c) override;                              // collected
};

class Spikes : public Object, public SpriteTable {
 public:
  void Create() override;
  void Draw() override;
  void DangerTouch(Player& player) override;
};

// Segment pitch of the two wall kinds, world units.
inline constexpr double kWallSegment = 64;
inline constexpr double kWallStaticSegment = 384;
