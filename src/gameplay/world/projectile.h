#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "gameplay/world/object.h"

struct ProjectileData;

// Every shot: the player's gun shots and thrown rocks, the enemies' bullets, gas and rockets, the puffer's
// beams. Made from a projectile record by SpawnProjectile; hits are found by the collision pass.
//
// A shot flies twice a frame: the world-object move (from its second frame on, since a new object starts
// frozen) and then its own move after homing and acceleration. `range` counts its own move only, so a
// shot covers about twice its range. Its removal, whatever the cause, leaves the effect of its kind: a
// gas cloud, a rock breaking, a blast, or a short flash.
class Projectile : public Object {
 public:
  void Create() override;
  void Destroy() override;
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
  std::string ownerFamily;         // a family's shot (the player's guns): every member of it owns it
};

// Who a shot belongs to: an instance, or a whole family of kinds with one instance standing for it. A
// family's shot never hits any member of the family; the instance gives it its damage and bonuses.
struct ShotOwner {
  ShotOwner(Handle h = noone) : instance(h) {}  // NOLINT: a plain instance is the common owner
  ShotOwner(Handle h, std::string family_) : instance(h), family(std::move(family_)) {}
  Handle instance;
  std::string family;  // a kind name; empty for an instance's own shot
};

// Adds every kind of the family (the kind and all that derive from it) to what obj does not collide
// with; nothing for an unknown kind.
void IgnoreFamily(Object& obj, const std::string& family);

// The short flash where a shot ends or leaves a muzzle: it grows to 1.2 and is gone after `life` frames.
// No world-object behaviour.
class ProjectileFlash : public Instance {
 public:
  void EndStep() override;
  void Draw() override;

  double life = 10;  // frames, whatever the time scale
  double scale = 1, scaleTarget = 1.2, scaleInc = 0.2;
};

// A flash of `sprite` at (x, y) living `life` frames, drawn just in front of `inFrontOf` when given.
ProjectileFlash* ProjectileFlashAt(double x, double y, int sprite, double life, const Instance* inFrontOf = nullptr);

// Makes a projectile from its record at (x, y) flying along `direction`. Its damage is `damage` when given,
// else its owner's, else 1; with a depth source it starts just behind it. A player's shots take the
// player's shot-speed and range bonuses. It never hits its owner (any member of an owner family) or another
// projectile. Nothing is made
// (nullptr, logged) for no record or a record whose object is no projectile kind.
Projectile* SpawnProjectile(double x, double y, const std::shared_ptr<ProjectileData>& record,
                            double direction = 0, const ShotOwner& owner = {}, Handle depthSource = noone,
                            std::optional<double> damage = std::nullopt);
// What a homing projectile turns toward.
void ProjectileSetTarget(Projectile& proj, Handle target);
// The set-up of each kind of shot, by ID.
void ProjectileSetup(Projectile& proj);
