/*
 * Checks the item and projectile catalogue against a JSON table of expected values, then the
 * lookups, type lists and lock rules that work on it. The records live in the shared Config and
 * the recorded unlocks in the shared Game, so a test that changes either is changing what later
 * calls in the same test see. Fields turns a live record into JSON and Expected completes a table
 * row to the same shape, which lets one equality cover a whole record. The last suite carries
 * unlocks through the save file and a restart.
 */
#include "gameplay/items/item_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "gameplay/items/item_records.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "support/world_fixture.h"
#include "test_paths.h"

using nlohmann::json;

namespace {

class CatalogueTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
  Config& cfg() { return the<Config>(); }
  Game& game() { return the<Game>(); }

  std::vector<std::string> Ids(const ItemList& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r->ID);
    return out;
  }
  // Reads the stored flag rather than asking ItemIsLocked, whose answer changes in presentation
  // mode.
  std::vector<std::string> LockedIds() {
    std::vector<std::string> out;
    for (const auto& r : cfg().items)
      if (r->isLocked) out.push_back(r->ID);
    return out;
  }
  // Collects the recorded keys whatever their value, so an entry holding 0 would be listed here
  // although ItemGetUnlocked rejects it.
  std::vector<std::string> UnlockedKeys() {
    std::vector<std::string> out;
    for (const auto& [k, v] : game().locks.items()) out.push_back(k);
    return out;
  }
  // Items that opened since `before`, in catalogue order.
  std::vector<std::string> OpenedSince(const std::vector<std::string>& before) {
    // The order of the result comes from `before`; the set serves only for membership. With cat,
    // dog and hatBeer locked before and only dog still locked, the result is cat, hatBeer.
    const auto locked = LockedIds();
    const std::set<std::string> still(locked.begin(), locked.end());
    std::vector<std::string> out;
    for (const auto& id : before)
      if (!still.count(id)) out.push_back(id);
    return out;
  }
};

// Every field the test knows for a record, by its most derived kind. Art is left to the art test.
json Fields(const ItemData& r) {
  json j = {{"record", "ItemData"},     {"ID", r.ID},
            {"type", r.type},           {"isLocked", r.isLocked},
            {"free", r.free},           {"obj", r.obj},
            {"angleFix", r.angleFix},   {"consumable", r.consumable},
            {"pinLen", r.pinLen},       {"pinDir", r.pinDir},
            {"pinWiggle", r.pinWiggle}, {"silentEquip", r.silentEquip},
            {"throwable", r.throwable}, {"spinOnTake", r.spinOnTake},
            {"armor", r.armor},         {"price", r.price}};
  // Only the lock's definition is compared. Its progress figures, prog and proc, are rewritten by
  // lock checks and would make the result depend on the statistics.
  j["lock"] = r.lock ? json::array({r.lock->key, r.lock->value, r.lock->type}) : json(nullptr);
  // Each cast that succeeds overwrites "record", so a kind derived from another has to be tested
  // after its parent or the parent's name would win.
  if (auto* jet = dynamic_cast<const JetData*>(&r)) {
    j["record"] = "JetData";
    j["hasTrail"] = jet->hasTrail;
  }
  if (dynamic_cast<const CharData*>(&r)) j["record"] = "CharData";
  if (dynamic_cast<const HatData*>(&r)) j["record"] = "HatData";
  if (auto* w = dynamic_cast<const WeaponData*>(&r)) {
    j["record"] = "WeaponData";
    j.update({{"rate", w->rate},
              {"dmg", w->dmg},
              {"range", w->range},
              {"burst", w->burst},
              {"tipAngleOff", w->tipAngleOff},
              {"aimSpd", w->aimSpd},
              {"recoilPower", w->recoilPower},
              {"aimOffset", w->aimOffset},
              {"tipDist", w->tipDist},
              {"tipOffset", w->tipOffset},
              {"charge", w->charge},
              {"chargeFreq", w->chargeFreq},
              {"chargeFirst", w->chargeFirst},
              {"spread", w->spread}});
    // The projectile is reduced to its ID; its own fields are compared once, in the projectile
    // loop of the test below.
    j["projectile"] = w->projectile ? json(w->projectile->ID) : json(nullptr);
  }
  if (auto* m = dynamic_cast<const MeleeData*>(&r)) {
    j["record"] = "MeleeData";
    j["speed"] = m->speed;
  }
  return j;
}

json LoadExpected() {
  std::ifstream in(std::string(SKYSHAFT_FIXTURES) + "/catalogue_expected.json");
  // A file that cannot be opened reads as empty input, on which parse throws, so the test fails
  // instead of comparing against nothing.
  return json::parse(in);
}

// A row of the expected table completed with its record kind's defaults, parents first.
json Expected(const json& table, const json& row) {
  std::vector<std::string> chain;
  // Walks from the row's kind up to the root. A kind with no entry in "parents" yields the empty
  // string and ends the loop; inserting at the front leaves the root first.
  for (std::string k = row["record"]; !k.empty(); k = table["parents"].value(k, std::string()))
    chain.insert(chain.begin(), k);
  json out = json::object();
  // Later updates win, so a child's default replaces its parent's and the row replaces both. The
  // table is const, where reading a missing key is undefined, so each kind in the chain needs an
  // entry in "defaults", even an empty one.
  for (const auto& k : chain) out.update(table["defaults"][k]);
  out.update(row);
  out["isLocked"] = !out["lock"].is_null();  // a record with a lock starts locked
  return out;
}

TEST_F(CatalogueTest, HoldsEveryRecordWithItsFieldsInOrder) {
  ContentSetup();  // as start-up builds it, whatever a load opened since
  const json table = LoadExpected();

  std::vector<std::string> wantIds, gotIds;
  for (const auto& row : table["items"]) wantIds.push_back(row["ID"]);
  for (const auto& r : cfg().items) gotIds.push_back(r->ID);
  // Must hold before the loop below, which pairs record i with row i: one missing item would shift
  // the pairs after it and bury the real difference.
  ASSERT_EQ(gotIds, wantIds);
  // Pins the size independently of the table, so an item dropped from both still fails.
  ASSERT_EQ(cfg().items.size(), 42u);

  for (size_t i = 0; i < cfg().items.size(); i++)
    EXPECT_EQ(Fields(*cfg().items[i]), Expected(table, table["items"][i])) << cfg().items[i]->ID;

  ASSERT_EQ(cfg().projectiles.size(), table["projectiles"].size());
  for (size_t i = 0; i < cfg().projectiles.size(); i++) {
    const ProjectileData& p = *cfg().projectiles[i];
    json want = table["projectileDefaults"];
    // Projectiles have a single flat set of defaults and no chain of kinds. Equality is over whole
    // objects, so a key present on only one side fails too.
    want.update(table["projectiles"][i]);
    const json got = {{"ID", p.ID},       {"speed", p.speed}, {"dmg", p.dmg},     {"scale", p.scale},
                      {"range", p.range}, {"obj", p.obj},     {"angle", p.angle}, {"amount", p.amount}};
    EXPECT_EQ(got, want) << p.ID;
  }
}

TEST_F(CatalogueTest, ArtFollowsTheRecordsRoles) {
  auto art = [](const std::string& id) { return ItemById(id); };
  // Guns and tools: the loose art is the held art except for four with art of their own; never none.
  const std::set<std::string> ownLooseArt = {"wpnBlaster", "wpnRifle", "wrench", "pickaxe"};
  for (const auto& type : {"weapon", "meleeWeapon"})
    for (const auto& r : ItemsByType(type)) {
      EXPECT_FALSE(r->sprite.empty()) << r->ID;
      EXPECT_FALSE(r->freeSprite.empty()) << r->ID;
      EXPECT_EQ(r->handSprite, r->freeSprite) << r->ID;
      // Comparing two booleans tests both directions: the four named items must differ from their
      // held art and the others must not.
      EXPECT_EQ(r->freeSprite != r->sprite, ownLooseArt.count(r->ID) > 0) << r->ID;
    }
  for (const auto& r : ItemsByType("hat")) {
    EXPECT_FALSE(r->sprite.empty()) << r->ID;
    EXPECT_EQ(r->freeSprite, r->sprite) << r->ID;
  }
  // Characters: six body parts; the cat and the dog stand on the pig's legs.
  for (const auto& r : ItemsByType("char")) {
    // A cast to a reference throws on a mismatch, so an item typed "char" that is not a CharData
    // fails the test here.
    const auto& c = dynamic_cast<const CharData&>(*r);
    for (const auto& part :
         {c.headSprite, c.bodySprite, c.snoutSprite, c.ear1Sprite, c.ear2Sprite, c.legSprite})
      EXPECT_FALSE(part.empty()) << r->ID;
    EXPECT_EQ(c.legSprite, dynamic_cast<const CharData&>(*art("pig")).legSprite) << r->ID;
  }
  // The exchange and advert items show the shop icons; selling holds a card but shows the card icon.
  EXPECT_EQ(art("atmBuy")->freeSprite, art("adForGems")->freeSprite);
  EXPECT_NE(art("atmSell")->sprite, art("atmSell")->freeSprite);
  EXPECT_TRUE(art("none")->sprite.empty());
  // Two projectiles borrow another's art; the other five have their own.
  EXPECT_EQ(ProjectileById("projShotgun")->sprite, ProjectileById("projDefault")->sprite);
  EXPECT_EQ(ProjectileById("projStatic")->sprite, ProjectileById("projBullet")->sprite);
  std::set<std::string> own;
  for (const auto& p : cfg().projectiles) own.insert(p->sprite);
  // The two borrowed sprites collapse in the set, leaving five of seven; one more shared sprite
  // would make it four.
  EXPECT_EQ(own.size(), 5u);
}

TEST_F(CatalogueTest, LookupsAnswerNothingForUnknownIdentifiers) {
  ASSERT_NE(ItemById("none"), nullptr);  // the silent empty hands, a real record
  EXPECT_TRUE(ItemById("none")->silentEquip);
  EXPECT_EQ(ItemById("wpnLaser"), nullptr);
  EXPECT_TRUE(Logged("ItemById: unknown item \"wpnLaser\""));
  EXPECT_EQ(ProjectileById("projLaser"), nullptr);
  EXPECT_TRUE(Logged("ProjectileById: unknown projectile \"projLaser\""));
  EXPECT_EQ(ItemById(""), nullptr);
}

TEST_F(CatalogueTest, HatsAreLoggedAsTheyAreAdded) {
  // The last check compares the entire log, so whatever StartGame logged has to go first, and
  // ContentSetup may log nothing besides the hats.
  ClearLog();
  ContentSetup();
  std::vector<std::string> hats;
  for (const auto& r : ItemsByType("hat")) hats.push_back(r->ID);
  ASSERT_EQ(hats.size(), 11u);
  EXPECT_EQ(log(), hats);
}

TEST_F(CatalogueTest, ListsByTypeAndLock) {
  // The true flag keeps open items only: one of the eight weapons here, and the melee list lacks
  // the locked pickaxe. Without it, as for "char" below, locked items are included.
  EXPECT_EQ(Ids(ItemsByType("weapon", true)), std::vector<std::string>{"wpnBlaster"});
  EXPECT_EQ(Ids(ItemsByType("meleeWeapon", true)),
            (std::vector<std::string>{"wrench", "lightsaber", "stick", "bat", "chainsaw"}));
  EXPECT_EQ(Ids(ItemsByType("char")), (std::vector<std::string>{"pig", "cat", "dog"}));
  EXPECT_EQ(Ids(ItemsByTypeLocked("hat", false)), (std::vector<std::string>{"hatHelmet", "hatSpiky"}));
  // The default asks for locked items. These nine and the two open hats above make up the eleven
  // in the catalogue.
  EXPECT_EQ(ItemsByTypeLocked("hat").size(), 9u);
  EXPECT_TRUE(ItemsByType("nothing").empty());
  // A list is the caller's own: changing it leaves the catalogue alone.
  ItemList guns = ItemsByType("weapon");
  guns.clear();
  EXPECT_EQ(ItemsByType("weapon").size(), 8u);
}

TEST_F(CatalogueTest, PresentationModeShowsEveryItemOpenWithoutOpeningIt) {
  const auto lockedBefore = LockedIds();
  ASSERT_FALSE(lockedBefore.empty());
  EXPECT_TRUE(ItemIsLocked(*ItemById("cat")));
  cfg().record = true;
  for (const auto& r : cfg().items) EXPECT_FALSE(ItemIsLocked(*r)) << r->ID;
  // The mode changes only what ItemIsLocked answers. The stored flags must be untouched, or items
  // would remain open once the mode is switched off.
  EXPECT_EQ(LockedIds(), lockedBefore);
  cfg().record = false;
  EXPECT_TRUE(ItemIsLocked(*ItemById("cat")));
}

TEST_F(CatalogueTest, LocksCheckOpensWhatTheLifetimeTotalsReach) {
  struct Case {
    const char* stat;
    double total;
    std::vector<std::string> opened;  // in catalogue order
  };
  // Totals sit on or just under thresholds. Going from 250 kills to 249 loses only the cat, so
  // meeting a threshold exactly is enough, and 24 kills open nothing.
  const std::vector<Case> cases = {
      {"kills", 250, {"cat", "hatPolice", "wpnBazooka", "wpnRevolver", "wpnRifle", "wpnRailgun"}},
      {"kills", 249, {"hatPolice", "wpnBazooka", "wpnRevolver", "wpnRifle", "wpnRailgun"}},
      {"kills", 24, {}},
      {"dist", 10000, {"dog", "wpnShortgun", "wpnShotgun"}},
      {"dist", 2499, {"wpnShotgun"}},
      {"drinks", 10, {"hatBeer"}},
      {"purchases", 25, {"hatMagician", "hatFruit"}},
      {"rocksThrown", 10, {"wpnUzi"}},
      {"gemsCollected", 250, {"pickaxe"}},
      // Bought locks never open by statistics.
      {"currency", 1000, {}},
      {"ads", 1000, {}},
  };
  for (const auto& c : cases) {
    // Each case starts over: locked records, no recorded unlocks, zero totals. Otherwise an item
    // opened by an earlier case would be missing from the next one's `before`.
    ContentSetup();
    game().locks = json::object();
    StatsInit();
    TotalStatSet(c.stat, c.total);
    // Taken after the total is set and before the check, so the difference shows what
    // ItemLocksCheck itself opened.
    const auto before = LockedIds();
    ItemLocksCheck();
    EXPECT_EQ(OpenedSince(before), c.opened) << c.stat << " " << c.total;
    // Opening an item must also record it. The keys come from a JSON object, not in catalogue
    // order, so both lists are sorted before comparing.
    auto keys = UnlockedKeys();
    auto want = c.opened;
    std::sort(keys.begin(), keys.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(keys, want) << c.stat << " " << c.total;
  }
}

TEST_F(CatalogueTest, LocksCheckRefreshesProgressOfWhatStaysLocked) {
  TotalStatSet("kills", 40);
  ItemLocksCheck();
  const auto revolver = ItemById("wpnRevolver");
  EXPECT_TRUE(revolver->isLocked);
  // The optional lock can be dereferenced because the revolver is still shut; ItemSetUnlocked
  // empties it.
  EXPECT_EQ(revolver->lock->prog, 40);
  EXPECT_EQ(revolver->lock->proc, 80);
  EXPECT_EQ(ItemById("cat")->lock->proc, 16);  // floor(40 / 250 * 100)
  // The railgun opens at 40 kills but not at the 24 of the table above, so this one check both
  // opens items and updates those left shut.
  EXPECT_FALSE(ItemById("wpnRailgun")->isLocked);
}

TEST_F(CatalogueTest, RecordedUnlocksReopenWhateverTheStatistics) {
  // Neither item is covered by a total here, so only these entries can open them; the cat, not
  // recorded, shows that the rest stays shut.
  game().locks = {{"dog", 1}, {"hatAlien", 1}};
  StatsInit();  // totals back to zero
  ItemLocksCheck();
  EXPECT_FALSE(ItemById("dog")->isLocked);
  EXPECT_FALSE(ItemById("hatAlien")->isLocked);
  EXPECT_TRUE(ItemById("cat")->isLocked);
  EXPECT_EQ(game().locks.size(), 2u);  // reopening records nothing new
}

TEST_F(CatalogueTest, SetUnlockedRecordsAndOpensTheItem) {
  ItemSetUnlocked("hatAlien");
  EXPECT_EQ(game().locks, json({{"hatAlien", 1}}));
  EXPECT_TRUE(ItemGetUnlocked("hatAlien"));
  const auto alien = ItemById("hatAlien");
  EXPECT_FALSE(alien->isLocked);
  // The lock goes together with the flag, so progress can be read through it only while an item is
  // shut.
  EXPECT_FALSE(alien->lock.has_value());
  // The next check keeps it open; a bought lock that was not bought stays shut.
  ItemLocksCheck();
  EXPECT_FALSE(alien->isLocked);
  EXPECT_TRUE(ItemById("hatCowboy")->isLocked);
  EXPECT_FALSE(ItemGetUnlocked("hatCowboy"));
}

TEST_F(CatalogueTest, SetUnlockedIgnoresUnknownIdentifiers) {
  ItemSetUnlocked("hatCrown");
  // The map of unlocks is written to the save file, so a misspelt identifier must leave no entry
  // behind.
  EXPECT_TRUE(game().locks.empty());
  EXPECT_TRUE(Logged("ItemById: unknown item \"hatCrown\""));
}

TEST_F(CatalogueTest, GetUnlockedCountsOnlyTheValueOne) {
  // Covers a numeric 1, a numeric 0, and a string "1" that must not be converted; hatHelmet below
  // has no entry at all.
  game().locks = {{"cat", 1}, {"dog", 0}, {"pig", "1"}};
  EXPECT_TRUE(ItemGetUnlocked("cat"));
  EXPECT_FALSE(ItemGetUnlocked("dog"));
  EXPECT_FALSE(ItemGetUnlocked("pig"));
  EXPECT_FALSE(ItemGetUnlocked("hatHelmet"));
}

TEST_F(CatalogueTest, LockStateByKind) {
  // The best value and the total differ on purpose: against a threshold of 50 they give 60 and 120
  // percent, so reading the wrong one would show.
  game().stats[STATS_BEST].values["kills"] = 30;
  TotalStatSet("kills", 60);
  struct Case {
    const char* name;
    Lock lock;
    bool active;
    double proc;
  };
  // The percentage is not capped at 100. A bought lock stays active at 0 whatever the statistic,
  // an unknown kind counts as inactive, and a zero threshold gives 100 rather than a division by
  // zero.
  const std::vector<Case> cases = {
      {"total reached", Lock("kills", 50, LOCK_TOTAL), false, 120},
      {"total short", Lock("kills", 100, LOCK_TOTAL), true, 60},
      {"best short", Lock("kills", 50, LOCK_BEST), true, 60},
      {"best reached", Lock("kills", 30, LOCK_BEST), false, 100},
      {"bought", Lock("currency", 1, LOCK_BOUGHT), true, 0},
      {"unknown kind", Lock("kills", 1, 7), false, 0},
      {"zero threshold", Lock("kills", 0, LOCK_TOTAL), false, 100},
  };
  // Iterates over copies because LockIsActive writes proc into the lock it is given, and the cases
  // are const. The call has to come before proc is read.
  for (auto c : cases) {
    EXPECT_EQ(LockIsActive(&c.lock), c.active) << c.name;
    EXPECT_EQ(c.lock.proc, c.proc) << c.name;
  }
  EXPECT_FALSE(LockIsActive(nullptr));
}

}  // namespace

namespace {

class UnlockSaveTest : public GameTest {};

TEST_F(UnlockSaveTest, UnlocksByKillsReachTheSaveFileAndSurviveARestart) {
  StartGame();
  TotalStatSet("kills", 250);
  ItemLocksCheck();
  // Nothing is saved explicitly between the check and this load, so ItemLocksCheck must write the
  // file itself when it opens items.
  auto saved = JsonLoad("game.txt");
  ASSERT_TRUE(saved);
  for (const char* id : {"cat", "hatPolice", "wpnBazooka", "wpnRevolver", "wpnRifle", "wpnRailgun"})
    EXPECT_EQ((*saved)["locks"].value(id, 0), 1) << id;

  w.RequestRestart();
  // The request takes effect in the next frame, so the checks below are meaningful only after it
  // has run.
  ASSERT_TRUE(w.Frame());
  EXPECT_FALSE(the<Config>().firstTime);
  EXPECT_TRUE(ItemGetUnlocked("cat"));
  EXPECT_FALSE(ItemById("cat")->isLocked);
  // Kills do not open the dog, so it shows that the restart restored the recorded unlocks rather
  // than opening everything.
  EXPECT_TRUE(ItemById("dog")->isLocked);
}

}  // namespace
