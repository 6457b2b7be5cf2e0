#pragma once
#include <memory>
#include <string>

#include "engine/renderer.h"
#include "gameplay/world/object.h"

struct JetData;

class Character;
class Item;
class Player;
struct ItemData;

// The held-item object: whatever a character has in its hands (empty hands, the phone, a rock, a drink, a
// gun, a melee tool) is a live instance of this kind or a child, pinned to its holder and drawn by it. Its
// own end step replaces the world object's: no motion, timers or bounds. Not solid, no collisions.
class Weapon : public Object {
 public:
  void Create() override;
  void Destroy() override;
  void EndStep() override;
  void Draw() override {}  // its holder draws it (DrawWeapon)

  std::string type;  // the record's type
  // Hang point: distance (px) and direction (degrees) from the holder, and a 5-degree sway.
  double pinLen = 0, pinDir = 0;
  bool pinWiggle = false;
  // Shake added to the hang point, eased back by lenOffSpd and dirOffSpd a frame.
  double pinLenOff = 0, pinDirOff = 0, lenOffSpd = 1, dirOffSpd = 1;
  double ownerAngle = 0;              // the holder's whole-body angle, added to the hang direction
  double pointAngle = 0;              // where it points before the kicks
  double angleBump = 0;               // a shot's kick, eased back by 0.5 a frame by the time scale
  double spinAngle = 0, spinSpd = 0;  // the spin when taken: degrees left and per frame
  double holdAngle = 0;               // a gun raised in cover
  double dirChange = 0;               // frames since it last changed side
  bool isWeapon = false;              // a gun or a melee tool
  int overlaySprite = -1;             // an animated layer over it
  double overlayAnimSpd = 0.3, overlayIndex = 0;
  bool drawTrail = false;
  Handle trail = noone;
  // Gun and tool data.
  double tipOffset = 0, tipDist = 64, aimOffset = 40, rate = 30, attackDelay = 30, charge = 0, dmg = 0;
  double shotCount = 0, rateBoost = 0, uses = 0;
  double aimx = 0, aimy = 0, tipx = 0, tipy = 0;

 protected:
  // The hand-item pose: follows the holder's body angle and facing.
  void HandStep(const Character& holder);
  // A gun's aim and fire; false when it handed over to the tool and is gone.
  bool GunStep(Player& holder);
};

// Equips the catalogue item with that ID: a hat is worn, anything else is taken in hand (a held rock is
// thrown first). The new held instance, or nullptr when nothing was made (the same ID is held already, or
// a hat). An unknown ID is logged and the character's idle item is taken instead.
Weapon* EquipById(Character& c, const std::string& itemId);
// Replaces the held instance with a new one for the record; nullptr for no record or an object kind that
// is not a held item.
Weapon* WeaponEquip(Character& c, const std::shared_ptr<ItemData>& record);
// Asks for a switch to itemId after `delay` frames; a newer request replaces a pending one. Ignored while
// the character is dead.
void QueueNextItem(Character& c, const std::string& itemId, double delay = 30);
// The queued switch, once per end step: when its delay runs out a held drink is drunk and the queued item
// equipped. A dead character takes none.
void CharNextItemUpdate(Character& c);
// Drinks the drink in the character's hands (the health or maximum-health drink), if any and alive. Every
// equip that takes the hands calls it, so a drink is drunk whichever switch replaces it.
void CharDrinkHeld(Character& c);

// Wears a hat record; armor becomes the hat's.
void HatEquip(Character& c, const std::shared_ptr<ItemData>& hat);
// The worn hat flies off the head; the hat slot empties (armor is left alone).
void DropHat(Character& c);
// Drops the held item as a loose item and shows hands down; the three empty-hand items stay.
void DropItem(Character& c);
// A loose, non-solid Item with the record's loose art, drawn just in front of `caller` (the running
// instance when none is given), turning `spin` degrees a frame.
Item* DropItemFrom(const ItemData& record, double x, double y, double spin = 0, double speed = 0,
                   double direction = 90, const Instance* caller = nullptr);

// True when the hands hold nothing or a free item; also when there is no character.
bool CharHasFreeHands(const Character* c);
bool CharHasThrowable(const Character& c);
bool CharHasItem(const Character& c, const std::string& itemId);
// Gives the player that jetpack record.
void CharSetJetpack(Player& p, const std::shared_ptr<JetData>& record);
// Throws a held throwable along `angle` (the thumbstick's angle on release).
void PlayerStickDrop(Character& c, double angle = 0);
// Throws a rock from the hands along `angle`. With release the rock may hit anything, its thrower too,
// after 20 frames and the hands go down; without, it keeps the spawn's ignores and the record stays held.
void ItemThrow(Character& c, const ItemData& record, double angle, bool release = true);

// Pins the held item to its holder; run by the holder's end step after its bounds.
void WeaponUpdate(Character& c, Weapon& item);
// Draws the held item (its own draw event draws nothing).
void DrawWeapon(Weapon& item, int blend = c_white);
