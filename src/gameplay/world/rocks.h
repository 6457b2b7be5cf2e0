#pragma once
#include <string>
#include <vector>

#include "gameplay/world/object.h"
#include "gameplay/world/object_setup.h"

// Rocks, walls, gems and spikes: the inanimate obstacles of the shaft. Floating rocks drift, give cover
// and break along a chain of size classes; fixed rocks, walls and spikes never move; gem rocks and veins
// are mined for gems.

// What a gem rock and a gem vein share: the strikes counted toward their next gem.
struct GemSource {
  double hitsToGem = 2;  // strikes per gem
  double hits = 0;       // counted toward the next one
};

// The base floating rock. Its destruction splits it while a run or test play is going, unless it was
// despawned, cleared with the field or lies more than 128 below the view.
class Rock : public Object, public SpriteTable {
 public:
  void Create() override;
  void Destroy() override;
  void EndStep() override;
  // Spun by the knock; an explosive shot deals its damage twice.
  bool HitByProjectile(Object& striker, double k, double damage) override;
  bool HitByMelee(Melee& tool) override;  // breaks where the tip bites
  void DrawEnd() override;  // the cover highlight
  bool canBeSplit = true;
  // Size classes by param1; a rock without them (or past their end) breaks as the smallest.
  std::vector<std::string> eValues;
};

// The ordinary floating rock, in six size classes by param1.
class nRock : public Rock {
 public:
  void Create() override;
};

// A rock that stays out of the collision pass for its first second. Nothing places it.
class HalfRock : public Rock {
 public:
  void Create() override;
  // A melee tool strikes it as a plain object, not as a breaking rock.
  bool HitByMelee(Melee& tool) override { return Object::HitByMelee(tool); }
};

class RockRound : public Rock {
 public:
  void Create() override;
};

// Fixed rocks: never moved, never damaged, never split; only the worm removes them.
class StaticRock : public Rock {
 public:
  void Create() override;
  bool HitByMelee(Melee& tool) override;  // the tool glances off and may strike again
  void Draw() override;  // the sprite, then the same frame again tinted
};

// The big fixed rock: fifteen rock and shadow pairs, by param1.
class RockStatic : public StaticRock {
 public:
  void Create() override;
  std::vector<int> shadows;
  int shadowSprite = -1;
};

class GemRock : public Rock, public GemSource {
 public:
  void Create() override;
  void Destroy() override;  // its own only: what hangs on it is not released
  bool HitByProjectile(Object& striker, double k, double damage) override;  // a shot counts as one strike
  bool HitByMelee(Melee& tool) override;                                    // mined
  void GemStrike(double amount, double dir) override;
  void DeathEffects() override;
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
class WallGem : public Object, public SpriteTable, public GemSource {
 public:
  void Create() override;
  bool HitByMelee(Melee& tool) override;  // mined
  void GemStrike(double amount, double dir) override;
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

// Breaks a rock by its size class: dust for the small ones, two smaller rocks flying apart for the
// others. Counts "rocksDestroyed".
void RockSplit(Rock& rock);

// Segment pitch of the two wall kinds, world units.
inline constexpr double kWallSegment = 64;
inline constexpr double kWallStaticSegment = 384;
