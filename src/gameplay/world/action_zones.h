#pragma once
#include <string>

class Character;
class Object;
class Player;

// Action zones: the world objects around the character decide its state and what it holds. An object's
// zone is its `charActRadius` (0: none), the state and item the player takes inside it, the state the
// object takes when the player binds, and `zoneExpansion`, the slack before the zone counts as left.
// The player is bound to one zone object at a time (its `target`).

// Sets obj's zone: the state it enters when the player binds to it or comes within actRadius, and the
// state, held item and reach the player takes on entering it.
void ActSetup(Object& obj, const std::string& actState = "combat", double actRadius = 0,
              const std::string& charActState = "idle", const std::string& charActItem = "none",
              double charActRadius = 1280);

// Binds the character to obj's zone: only while it has no target and lives, and only for a zone whose
// item is not "none". The character takes the zone's state and (20 frames later) its item, obj its own
// state, the worm slows, and obj's enter routine runs. dist is not used.
void CharEntersActZone(Character& char_, Object& obj, double dist);
// Puts the character in combat for an enemy and queues the enemy's zone item.
void CharSwitchToCombat(Character& char_, Object& enemy);
// Queues the item a zone names: "weapon" is the character's gun, "meleeWeapon" its tool, anything else
// the item of that ID ("none" equips nothing).
void QueueZoneItem(Character& char_, const std::string& key, double delay = 20);
// Ends the binding: back to "idle", the idle item 30 frames later, the resting face.
void CharLeaveActZone(Character& char_);
// The per-frame check that ends bindings; the last step of the collision pass. A binding ends when its
// object is gone, or after more than 30 frames beyond a "work" or "combat" zone; an "idle" zone (a shop)
// only stops counting the player as in it.
void CharUpdateActZone(Player& player);

// Stores the character's distance to its target and answers true.
bool CharIsInActionZone(Character& char_, Object& obj);
// Sets every player's zone-item switch delay, frames.
void PlayerDelayZoneSwitch(double frames);
