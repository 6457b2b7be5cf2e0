#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "gameplay/items/lock.h"

// Catalogue records. Art is named by sprite name ("" for none); `obj` is the kind name of the object made
// when the item is held or the projectile fired.

struct ProjectileData;

// Anything the character can be, hold, wear or buy.
struct ItemData {
  explicit ItemData(std::string id, std::string sprite_ = "", std::string freeSprite_ = "",
                    std::string obj_ = "Weapon")
      : ID(std::move(id)),
        sprite(std::move(sprite_)),
        freeSprite(freeSprite_.empty() ? sprite : std::move(freeSprite_)),
        obj(std::move(obj_)) {}
  virtual ~ItemData() = default;

  std::string ID;
  std::string type = "item";  // "item", "char", "hat", "weapon", "meleeWeapon", "exchange", "ads", "special"
  std::string sprite;         // held or worn art
  std::string freeSprite;     // loose item and icon art
  std::string handSprite;     // set with a weapon's art; nothing draws it
  bool isLocked = false;
  std::optional<Lock> lock;
  bool free = false;  // holding it counts as empty hands
  std::string obj;
  double angleFix = 0;  // degrees added to the held item's drawing angle, mirrored with facing
  bool consumable = false;
  double pinLen = 0, pinDir = 0;  // where the held item hangs from its holder: px and degrees
  bool pinWiggle = false;         // the hang direction sways up to 5 degrees
  bool silentEquip = false;
  bool throwable = false;
  bool spinOnTake = false;  // one full turn when taken
  double armor = 0;         // armor points while worn
  double price = 0;         // gems
};

// The jetpack; its smoke trail is what the speed boost needs.
struct JetData : ItemData {
  JetData(std::string id, std::string sprite_) : ItemData(std::move(id), std::move(sprite_)) {}
  bool hasTrail = true;
};

// One of the animal characters: the body parts the player draws. The legs art serves both legs.
struct CharData : ItemData {
  static constexpr const char* kPigLegs = "sprite_pig_legs";
  CharData(std::string id, std::string head, std::string body, std::string snout, std::string ear1,
           std::string ear2, std::string leg = kPigLegs)
      : ItemData(std::move(id)),
        headSprite(std::move(head)),
        bodySprite(std::move(body)),
        snoutSprite(std::move(snout)),
        ear1Sprite(std::move(ear1)),
        ear2Sprite(std::move(ear2)),
        legSprite(std::move(leg)) {
    type = "char";
  }
  std::string headSprite, bodySprite, snoutSprite, ear1Sprite, ear2Sprite, legSprite;
};

struct HatData : ItemData {
  HatData(std::string id, std::string sprite_, std::string freeSprite_ = "")
      : ItemData(std::move(id), std::move(sprite_), std::move(freeSprite_)) {
    type = "hat";
    armor = 1;
    price = 15;
  }
};

// A gun. Its projectile record is looked up when the gun is made, so the projectile table must exist first;
// an unknown projectile leaves it empty.
struct WeaponData : ItemData {
  explicit WeaponData(std::string id, double rate_ = 30, double dmg_ = 10,
                      const std::string& projectileId = "projDefault", double range_ = 1000);

  double rate;  // frames between shots
  double dmg;   // damage per shot
  std::shared_ptr<ProjectileData> projectile;
  double range;  // carried; a shot's range comes from its projectile
  // Carried; nothing behaves by them.
  double burst = 1, tipAngleOff = 0, aimSpd = 1, recoilPower = 1;
  // Muzzle: sideways offset of the aim line, distance of the muzzle along it, extra sideways offset.
  double aimOffset = 0, tipDist = 0, tipOffset = 0;
  double charge = 0;       // reload pause, frames, after every chargeFreq shots
  double chargeFreq = 1;   // shots between reload pauses
  double chargeFirst = 0;  // pause, frames, after the gun is equipped
  double spread = 0;       // each shot turns by irandom(spread) - irandom(spread) degrees
};

// A melee tool.
struct MeleeData : WeaponData {
  explicit MeleeData(std::string id, double speed_ = 1, double dmg_ = 10) : WeaponData(std::move(id)) {
    type = "meleeWeapon";
    obj = "Melee";
    dmg = dmg_;
    spinOnTake = true;
    speed = speed_;
  }
  double speed;  // swing speed factor
};

struct ProjectileData {
  ProjectileData(std::string id, std::string sprite_, double speed_, double dmg_ = 1, double scale_ = 1,
                 double angle_ = 0, double range_ = 1000)
      : ID(std::move(id)),
        sprite(std::move(sprite_)),
        speed(speed_),
        dmg(dmg_),
        angle(angle_),
        scale(scale_),
        range(range_) {}
  std::string ID;
  std::string sprite;
  double speed;  // world units per move
  double dmg;    // used for thrown rocks; guns pass their own damage
  std::string obj = "Projectile";
  double angle;  // drawing angle offset, degrees
  double scale;
  double amount = 1;  // carried; nothing behaves by it
  double range;       // distance of travel, px of the projectile's own move
};

// One swing pattern of a melee tool: rest angle, wind-up angle, swing direction sign.
struct Swing {
  Swing(double idleAngle_, double windupAngle_, double attackDir_ = 1)
      : idleAngle(idleAngle_), windupAngle(windupAngle_), attackDir(attackDir_) {}
  double idleAngle, windupAngle, attackDir;
};
