/*
 * Keeps the items, guns, melee weapons and projectiles as constant tables, turns their rows into
 * shared records held by Config, and answers lookup and unlock questions about them. ContentSetup
 * drives the build, in which projectiles have to exist before the guns, because a WeaponData looks
 * its projectile up while it is constructed. A record with a lock starts locked; ItemLocksCheck
 * later opens it once the lock is met or Game.locks already records the unlock. Config and Game
 * are fetched from the world when needed, and either may be absent.
 */
#include "gameplay/items/item_catalogue.h"

#include <array>

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/settings.h"
#include "gameplay/items/shop_item.h"
#include "gameplay/run/game.h"

namespace {

// A lock as a table cell; no key means no lock.
struct LockRow {
  const char* key = nullptr;
  double value = 0;
  // A row that names just a key and a value, such as {"kills", 250}, counts as LOCK_TOTAL; Bought
  // makes the other kind.
  int type = LOCK_TOTAL;
};

// Chooses the class MakeItem constructs, and with it the defaults a row starts from.
enum class Record { Item, Jet, Char, Hat };

// One row of the main table: the constructor, then the fields it overrides.
struct ItemRow {
  const char* ID;
  Record record = Record::Item;
  const char* type = nullptr;  // overrides the record's own type
  const char* sprite = "";
  const char* freeSprite = "";        // "" for the held art
  // MakeItem has a fallback for the sixth entry alone, so a Char row must fill the first five.
  std::array<const char*, 6> body{};  // characters: head, body, snout, ear 1, ear 2, legs (unset: the pig's)
  double pinLen = 0, pinDir = 0;
  bool pinWiggle = false, free = false, silentEquip = false, consumable = false, throwable = false;
  // Optional so that a written 0 would mean a price of 0, while leaving it out keeps the price the
  // record's constructor gave.
  std::optional<double> price{};  // unset: the record's own
  LockRow lock{};
};

// The rows fill these fields by position, and most are doubles, so a reordered field would shift
// numbers without a compile error. wpnUzi reads: rate 8, dmg 9, aimOffset 12, tipDist 125,
// tipOffset 20, chargeFreq 3, charge 40, spread 7, price 20.
struct GunRow {
  const char* ID;
  double rate, dmg;
  const char* projectile;
  double aimOffset, tipDist, tipOffset, chargeFreq, charge, spread, price;
  LockRow lock{};
  double chargeFirst;
  const char* sprite;
  const char* freeSprite;  // nullptr: the held art
};

// Filled by position like GunRow. It has no aimOffset or tipOffset column; PrepareWeapons passes 0
// for both.
struct MeleeRow {
  const char* ID;
  double speed, dmg, tipDist, angleFix, price;
  LockRow lock{};
  const char* sprite;
  const char* freeSprite;  // nullptr: the held art
};

struct ProjectileRow {
  // Guns refer to a projectile by this exact text, so a rename here must be repeated in kGuns and
  // wherever ProjectileById is called with it.
  const char* ID;
  double speed, dmg, scale, range;
  const char* sprite;
};

// Bought("currency", 5) gives {"currency", 5, LOCK_BOUGHT}, whereas a plain {"drinks", 10} keeps
// LOCK_TOTAL.
constexpr LockRow Bought(const char* key, double value) { return {key, value, LOCK_BOUGHT}; }

// clang-format off
// The jetpack, the characters, hand items and drinks, hats and the shop pseudo-items, in catalogue order.
constexpr ItemRow kItems[] = {
    {.ID = "jetpackDefault", .record = Record::Jet, .sprite = "sprite_jetpack"},
    {.ID = "pig", .record = Record::Char,
     .body = {"sprite_pig_head", "sprite_pig_body", "sprite_pig_snout", "sprite_pig_ear_1", "sprite_pig_ear_2"}},
    {.ID = "cat", .record = Record::Char,
     .body = {"sprite_cat_head", "sprite_cat_body", "sprite_cat_snout", "sprite_cat_ear_1", "sprite_cat_ear_2"},
     .lock = {"kills", 250}},
    {.ID = "dog", .record = Record::Char,
     .body = {"sprite_dog_head", "sprite_dog_body", "sprite_dog_snout", "sprite_dog_ear_1", "sprite_dog_ear_2"},
     .lock = {"dist", 10000}},
    {.ID = "itemGemHands", .sprite = "sprite_hands_gem", .pinWiggle = true, .free = true},
    {.ID = "none", .free = true, .silentEquip = true},
    {.ID = "itemPhone", .sprite = "sprite_item_phone", .pinLen = 64, .pinDir = 25, .pinWiggle = true,
     .silentEquip = true},
    {.ID = "itemLock", .sprite = "sprite_item_padlock", .pinLen = 30, .pinDir = 25, .pinWiggle = true,
     .silentEquip = true},
    {.ID = "itemRock", .sprite = "sprite_item_rock", .pinWiggle = true, .silentEquip = true, .throwable = true},
    {.ID = "itemEmptyHands", .sprite = "sprite_hands_empty", .pinWiggle = true, .free = true, .silentEquip = true},
    {.ID = "itemHandsDown", .sprite = "sprite_hands_down", .pinWiggle = true, .free = true, .silentEquip = true},
    {.ID = "itemHealth", .sprite = "sprite_item_health", .pinLen = 80, .pinDir = 50, .pinWiggle = true,
     .consumable = true, .price = 25},
    {.ID = "itemMaxHealth", .sprite = "sprite_item_max_health", .pinWiggle = true, .consumable = true,
     .price = 50},
    {.ID = "hatHelmet", .record = Record::Hat, .sprite = "sprite_hat_helmet", .price = 15},
    {.ID = "hatSpiky", .record = Record::Hat, .sprite = "sprite_hat_spiky", .price = 15},
    {.ID = "hatAlien", .record = Record::Hat, .sprite = "sprite_hat_alien", .price = 15,
     .lock = Bought("currency", 1)},
    {.ID = "hatCowboy", .record = Record::Hat, .sprite = "sprite_hat_cowboy", .price = 15,
     .lock = Bought("currency", 5)},
    {.ID = "hatViking", .record = Record::Hat, .sprite = "sprite_hat_viking", .price = 15,
     .lock = Bought("ads", 1)},
    {.ID = "hatMilitary", .record = Record::Hat, .sprite = "sprite_hat_military", .price = 15,
     .lock = Bought("currency", 5)},
    {.ID = "hatHitech", .record = Record::Hat, .sprite = "sprite_hat_hitech", .price = 15,
     .lock = Bought("ads", 1)},
    {.ID = "hatBeer", .record = Record::Hat, .sprite = "sprite_hat_beer", .price = 15, .lock = {"drinks", 10}},
    {.ID = "hatMagician", .record = Record::Hat, .sprite = "sprite_hat_magician", .price = 15,
     .lock = {"purchases", 10}},
    {.ID = "hatPolice", .record = Record::Hat, .sprite = "sprite_hat_police", .price = 15,
     .lock = {"kills", 50}},
    {.ID = "hatFruit", .record = Record::Hat, .sprite = "sprite_hat_fruit", .price = 15,
     .lock = {"purchases", 25}},
    {.ID = "atmBuy", .type = "exchange", .sprite = "sprite_ui_gems"},
    {.ID = "atmSell", .type = "exchange", .sprite = "sprite_item_card", .freeSprite = "sprite_gem_card",
     .consumable = true},
    {.ID = "adForGems", .type = "ads", .sprite = "sprite_ui_gems"},
    {.ID = "invReload", .type = "special", .sprite = "sprite_icon_reroll"},
};
// The guns need the projectile table; it is made after the jetpack and the characters.
constexpr size_t kRowsBeforeProjectiles = 4;

// rate, dmg, projectile, aimOffset, tipDist, tipOffset, chargeFreq, charge, spread, price, lock, chargeFirst, art
constexpr GunRow kGuns[] = {
    {"wpnBlaster", 30, 10, "projDefault", 12, 125, 0, 1, 0, 0, 0, {}, 0, "sprite_wpn_blaster",
     "sprite_wpn_blaster_loose"},
    {"wpnUzi", 8, 9, "projDefault", 12, 125, 20, 3, 40, 7, 20, {"rocksThrown", 10}, 0, "sprite_wpn_uzi", nullptr},
    {"wpnBazooka", 60, 20, "rocket", 12, 150, 27, 1, 0, 0, 30, {"kills", 200}, 0, "sprite_wpn_bazooka", nullptr},
    {"wpnRevolver", 40, 15, "projDefault", 12, 180, 0, 1, 0, 0, 20, {"kills", 50}, 0, "sprite_wpn_revolver",
     nullptr},
    {"wpnRifle", 20, 10, "projDefault", 13, 150, 0, 5, 40, 5, 25, {"kills", 100}, 0, "sprite_wpn_rifle",
     "sprite_wpn_rifle_loose"},
    {"wpnShortgun", 45, 9, "projShotgun", 12, 130, 15, 1, 0, 0, 15, {"dist", 2500}, 0, "sprite_wpn_shortgun",
     nullptr},
    {"wpnShotgun", 45, 9, "projShotgun", 12, 140, 2, 1, 0, 0, 20, {"dist", 1000}, 0, "sprite_wpn_shotgun",
     nullptr},
    {"wpnRailgun", 30, 25, "projDefault", 12, 200, 2, 1, 30, 0, 15, {"kills", 25}, 60, "sprite_wpn_railgun",
     nullptr},
};

// speed, dmg, tipDist, angleFix, price, lock, art
constexpr MeleeRow kMelee[] = {
    {"wrench", 1, 12, 140, 0, 0, {}, "sprite_tool_wrench", "sprite_tool_wrench_loose"},
    {"lightsaber", 1.4, 20, 150, -90, 30, {}, "sprite_tool_lightsaber", nullptr},
    {"stick", 1.5, 10, 140, 0, 10, {}, "sprite_tool_stick", nullptr},
    {"bat", 1.2, 20, 140, -90, 25, {}, "sprite_tool_bat", nullptr},
    {"chainsaw", 0.7, 30, 160, 0, 30, {}, "sprite_tool_chainsaw", nullptr},
    {"pickaxe", 0.8, 20, 140, 0, 25, {"gemsCollected", 250}, "sprite_tool_pickaxe", "sprite_tool_pickaxe_loose"},
};

// speed, dmg, scale, range, art
constexpr ProjectileRow kProjectiles[] = {
    {"rocket", 3, 1, 0.75, 1000, "sprite_proj_rocket"},
    {"projDefault", 14, 1, 0.5, 1000, "sprite_proj_shot"},
    {"projBullet", 4, 1, 0.5, 1000, "sprite_proj_bullet"},
    {"projShotgun", 14, 1, 0.5, 350, "sprite_proj_shot"},
    {"projGass", 3, 0, 1, 1000, "sprite_proj_gas"},
    {"projRock", 10, 15, 1, 1000, "sprite_proj_rock"},
    {"projStatic", 0, 1, 0.5, 1000, "sprite_proj_bullet"},
};
// clang-format on

std::optional<Lock> ToLock(const LockRow& row) {
  // The key alone decides: without one the value and type are ignored, and LockContent then leaves
  // the record as it is.
  if (!row.key) return std::nullopt;
  return Lock(row.key, row.value, row.type);
}

// Constructs the record of the row's kind, then lays the row's fields over it. The result is not
// in the catalogue until ItemAdd takes it.
std::shared_ptr<ItemData> MakeItem(const ItemRow& r) {
  std::shared_ptr<ItemData> rec;
  // There is no default case: a new Record kind needs its own, or rec stays null and the writes
  // below dereference it.
  switch (r.record) {
    case Record::Jet:
      rec = std::make_shared<JetData>(r.ID, r.sprite);
      break;
    case Record::Char: {
      const auto& b = r.body;
      rec = std::make_shared<CharData>(r.ID, b[0], b[1], b[2], b[3], b[4], b[5] ? b[5] : CharData::kPigLegs);
      break;
    }
    case Record::Hat:
      rec = std::make_shared<HatData>(r.ID, r.sprite, r.freeSprite);
      break;
    case Record::Item:
      rec = std::make_shared<ItemData>(r.ID, r.sprite, r.freeSprite);
      break;
  }
  // atmBuy and atmSell are built as plain items but end with type "exchange", so
  // ItemsByType("exchange") returns both, in that order.
  if (r.type) rec->type = r.type;
  // From here to throwable the row is written unconditionally: a field it leaves out becomes 0 or
  // false, even if the constructor had set something else. Type and price differ, replacing the
  // record's own value when the row gives one.
  rec->pinLen = r.pinLen;
  rec->pinDir = r.pinDir;
  rec->pinWiggle = r.pinWiggle;
  rec->free = r.free;
  rec->silentEquip = r.silentEquip;
  rec->consumable = r.consumable;
  rec->throwable = r.throwable;
  if (r.price) rec->price = *r.price;
  LockContent(*rec, ToLock(r.lock));
  return rec;
}

Config* TheConfig() { return world().single<Config>(); }

// Returns the live list, or a shared empty one without a Config, so loops need no null check. Code
// that might change the list while walking it should take a copy.
const std::vector<std::shared_ptr<ItemData>>& Items() {
  static const std::vector<std::shared_ptr<ItemData>> none;
  Config* cfg = TheConfig();
  return cfg ? cfg->items : none;
}

}  // namespace

// The projectile is resolved once, here. If the projectile table is not filled yet, the weapon
// keeps a null projectile and the miss is logged.
WeaponData::WeaponData(std::string id, double rate_, double dmg_, const std::string& projectileId,
                       double range_)
    : ItemData(std::move(id)),
      rate(rate_),
      dmg(dmg_),
      projectile(ProjectileById(projectileId)),
      range(range_) {
  type = "weapon";
  obj = "Weapon";
  spinOnTake = true;
}

void ContentSetup() {
  if (Config* cfg = TheConfig()) {
    // Clearing both lists keeps a repeated build from doubling the entries. The new records carry
    // their table locks again, so ItemLocksCheck has to run before earlier unlocks show on them.
    cfg->items.clear();
    cfg->projectiles.clear();
  }
  PrepareItems();
  // Enemy records: the list stays empty; nothing fills or reads it.
  PrepareWeapons();
}

void PrepareItems() {
  for (size_t i = 0; i < std::size(kItems); i++) {
    // Runs just before row 4, itemGemHands, is added. The table must keep more than four rows,
    // since otherwise the index never matches and no projectiles are made.
    if (i == kRowsBeforeProjectiles) CreateProjectiles();
    ItemAdd(MakeItem(kItems[i]));
  }
}

void CreateProjectiles() {
  Config* cfg = TheConfig();
  if (!cfg) return;
  // The literal 0 fills a constructor argument that has no column in the table. projShotgun, for
  // one, passes speed 14, damage 1, scale 0.5, 0 and range 350.
  for (const ProjectileRow& r : kProjectiles)
    cfg->projectiles.push_back(
        std::make_shared<ProjectileData>(r.ID, r.sprite, r.speed, r.dmg, r.scale, 0, r.range));
}

void PrepareWeapons() {
  for (const GunRow& r : kGuns) {
    auto rec = std::make_shared<WeaponData>(r.ID, r.rate, r.dmg, r.projectile);
    // A null freeSprite falls back to the held art: wpnUzi uses sprite_wpn_uzi for both, while
    // wpnBlaster has its own loose sprite.
    WeaponSetVisual(*rec, r.sprite, r.freeSprite ? r.freeSprite : r.sprite, r.aimOffset, r.tipDist,
                    r.tipOffset);
    rec->chargeFreq = r.chargeFreq;
    rec->charge = r.charge;
    rec->spread = r.spread;
    rec->chargeFirst = r.chargeFirst;
    // Unlike in MakeItem, the price is written as it stands, so the 0 of wpnBlaster really sets 0.
    rec->price = r.price;
    LockContent(*rec, ToLock(r.lock));
    ItemAdd(rec);
  }
  // Melee weapons follow the guns in the catalogue, and lists taken by type keep that order.
  for (const MeleeRow& r : kMelee) {
    auto rec = std::make_shared<MeleeData>(r.ID, r.speed, r.dmg);
    WeaponSetVisual(*rec, r.sprite, r.freeSprite ? r.freeSprite : r.sprite, 0, r.tipDist, 0);
    rec->angleFix = r.angleFix;
    rec->price = r.price;
    LockContent(*rec, ToLock(r.lock));
    ItemAdd(rec);
  }
}

// The catalogue shares ownership with the caller. A null record is passed back unstored, and
// without a Config the record is returned but not kept. Duplicate identifiers are not refused;
// ItemById then finds the earlier one.
std::shared_ptr<ItemData> ItemAdd(std::shared_ptr<ItemData> record) {
  if (!record) return record;
  if (record->type == "hat") Log(record->ID);
  if (Config* cfg = TheConfig()) cfg->items.push_back(record);
  return record;
}

// No fallback is applied here: both loose-art fields take handSprite as passed, so the caller
// settles a missing one first.
void WeaponSetVisual(WeaponData& record, const std::string& sprite, const std::string& handSprite,
                     double aimOffset, double tipDist, double tipOffset) {
  record.sprite = sprite;
  record.freeSprite = handSprite;
  record.handSprite = handSprite;
  record.aimOffset = aimOffset;
  record.tipDist = tipDist;
  record.tipOffset = tipOffset;
}

void LockContent(ItemData& record, const std::optional<Lock>& lock) {
  // An absent lock does not clear one set earlier; this function can lock a record but not open
  // it.
  if (!lock) return;
  record.lock = lock;
  record.isLocked = true;
}

std::shared_ptr<ItemData> ItemById(const std::string& id) {
  for (const auto& rec : Items())
    if (rec->ID == id) return rec;
  // Also reached when there is no Config, as the list is then empty. Use ItemKnown to probe for an
  // identifier that may not exist.
  Log("ItemById: unknown item \"" + id + "\"");
  return nullptr;
}

bool ItemKnown(const std::string& id) {
  for (const auto& rec : Items())
    if (rec->ID == id) return true;
  return false;
}

// Lookups share the stored record instead of copying it, so a change made through the result
// reaches every holder of it.
std::shared_ptr<ProjectileData> ProjectileById(const std::string& id) {
  if (Config* cfg = TheConfig())
    for (const auto& rec : cfg->projectiles)
      if (rec->ID == id) return rec;
  Log("ProjectileById: unknown projectile \"" + id + "\"");
  return nullptr;
}

// Right after a build, onlyUnlocked leaves wpnBlaster as the one gun of type "weapon", because the
// other seven rows carry locks.
ItemList ItemsByType(const std::string& type, bool onlyUnlocked) {
  ItemList out;
  for (const auto& rec : Items())
    if (rec->type == type && !(onlyUnlocked && rec->isLocked)) out.push_back(rec);
  return out;
}

// With locked false this gives the same list as ItemsByType with onlyUnlocked true.
ItemList ItemsByTypeLocked(const std::string& type, bool locked) {
  ItemList out;
  for (const auto& rec : Items())
    if (rec->type == type && rec->isLocked == locked) out.push_back(rec);
  return out;
}

bool ItemIsLocked(const ItemData& record) {
  const Config* cfg = TheConfig();
  // The list functions above test isLocked directly, so Config.record changes this answer but not
  // their results.
  return record.isLocked && !(cfg && cfg->record);
}

void ItemLocksCheck() {
  // A copy: an unlock may run code that looks the catalogue up.
  const ItemList items = Items();
  for (const auto& rec : items) {
    // A recorded unlock wins over the lock. Once cat has its entry in Game.locks, a rebuilt cat
    // record is opened below without its 250 kills being tested again.
    if (rec->isLocked && !ItemGetUnlocked(rec->ID)) {
      if (!LockIsActive(rec->lock ? &*rec->lock : nullptr)) {
        // Cleared before the call because ItemSetUnlocked returns early without a Game; the item
        // then still opens, though nothing is recorded.
        rec->isLocked = false;
        ItemSetUnlocked(rec->ID);
      }
    } else {
      // The lock itself stays on the record here, so isLocked, not the presence of a lock, tells
      // whether an item is open.
      rec->isLocked = false;
    }
  }
}

// The entry is written and the record opened before the shop items are freed, and the save comes
// last. Each unlock saves separately, so a pass of ItemLocksCheck that opens three items saves
// three times.
void ItemSetUnlocked(const std::string& id) {
  const std::shared_ptr<ItemData> rec = ItemById(id);
  Game* game = world().single<Game>();
  if (!rec || !game) return;  // an unknown identifier is not recorded (ItemById logged it)
  game->locks[id] = 1;
  // The record opens at once, whether or not a button shows it, so it never reads locked after its unlock.
  rec->lock.reset();
  rec->isLocked = false;
  ShopItemsFree(id);
  GameSave();
}

bool ItemGetUnlocked(const std::string& id) {
  const Game* game = world().single<Game>();
  if (!game || !game->locks.is_object()) return false;
  const auto it = game->locks.find(id);
  // Just a number equal to 1 counts; a missing entry, another number or a value of another type
  // reads as not unlocked.
  return it != game->locks.end() && it->is_number() && *it == 1;
}
