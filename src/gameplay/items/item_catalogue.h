#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/items/item_records.h"

using ItemList = std::vector<std::shared_ptr<ItemData>>;

// Builds Config.items and Config.projectiles from the catalogue tables, once at start-up.
void ContentSetup();
void PrepareItems();
void CreateProjectiles();
void PrepareWeapons();

// Appends the record to Config.items and returns it; hats are logged by identifier.
std::shared_ptr<ItemData> ItemAdd(std::shared_ptr<ItemData> record);
// Held art, loose/icon art (freeSprite and handSprite both take the second) and muzzle geometry.
void WeaponSetVisual(WeaponData& record, const std::string& sprite, const std::string& handSprite = "",
                     double aimOffset = 0, double tipDist = 100, double tipOffset = 0);
// With a lock, the record becomes locked by it.
void LockContent(ItemData& record, const std::optional<Lock>& lock);

// The first record with that identifier, or nothing (logged).
std::shared_ptr<ItemData> ItemById(const std::string& id);
// Whether the catalogue holds an item of that identifier; nothing is logged.
bool ItemKnown(const std::string& id);
std::shared_ptr<ProjectileData> ProjectileById(const std::string& id);
// New lists, in catalogue order.
ItemList ItemsByType(const std::string& type, bool onlyUnlocked = false);
ItemList ItemsByTypeLocked(const std::string& type, bool locked = true);
// Locked, unless the presentation mode shows everything open.
bool ItemIsLocked(const ItemData& record);

// Opens every item whose lock is met, and every item recorded as unlocked.
void ItemLocksCheck();
// Records the unlock in Game.locks, opens the record and its buttons, and saves.
void ItemSetUnlocked(const std::string& id);
// Whether Game.locks records the item as unlocked.
bool ItemGetUnlocked(const std::string& id);
