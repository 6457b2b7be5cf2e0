#pragma once
#include <memory>
#include <optional>

#include "gameplay/world/object.h"

struct ProjectileData;

// Every shot: the player's gun shots and thrown rocks, the enemies' bullets, gas and rockets, the puffer's
// beams. Made from a projectile record by SpawnProjectile; hits are found by the collision pass.
class Projectile : public Object {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override;

  bool isExplosive = false;            // rockets: damage rocks twice
  bool isPiercing = false;             // a hit does not retire it
  bool destroyOnHit = true;            // a retired projectile is removed 2 frames later
  double bounces = 0, bouncesMax = 0;  // side-wall bounces made and allowed
  double turnSpd = 0;                  // homing turn, degrees a frame
  bool isHoming = false;
  double homingIn = 0;             // frames until homing starts
  double accel = 0.1, spdMax = 0;  // speed gained a frame up to spdMax (0: no acceleration)
  double ignoreWallFor = 0;        // frames in which the side walls are not tested
  bool hasTrail = false;           // leaves smoke
  double depthSwitch = 10;         // frames until the depth goes back to the shots' own
};

// Makes a projectile from its record at (x, y) flying along `direction`. Its damage is `damage` when given,
// else its owner's, else 1; with a depth source it starts just behind it. A player's shots take the
// player's shot-speed and range bonuses. It never hits its owner or another projectile. Nothing is made
// (nullptr, logged) for no record or a record whose object is no projectile kind.
Projectile* SpawnProjectile(double x, double y, const std::shared_ptr<ProjectileData>& record,
                            double direction = 0, Handle owner = noone, Handle depthSource = noone,
                            std::optional<double> damage = std::nullopt);
// What a homing projectile turns toward.
void ProjectileSetTarget(Projectile& proj, Handle target);
// The set-up of each kind of shot, by ID.
void ProjectileSetup(Projectile& proj);
