#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "catalogue/set_records.h"
#include "foundation/config.h"
#include "foundation/stats.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/enemies/enemies.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shops.h"
#include "gameplay/run/game.h"
#include "gameplay/run/set_spawner.h"
#include "gameplay/world/meteors_mines.h"
#include "gameplay/world/object.h"
#include "gameplay/world/pickups.h"
#include "gameplay/world/rocks.h"
#include "support/set_fixture.h"
#include "support/world_fixture.h"

namespace {

ObjData Rec(const std::string& name, double x, double y, int set = 7) {
  ObjData r;
  r.name = name;
  r.x = x;
  r.y = y;
  r.set = set;
  return r;
}

// The fixture's set heights (the largest record y), by ID; special sets take the least slot.
double SlotHeight(int id) {
  static const std::map<int, double> heights = {{1, 700}, {2, 400}, {85, 1500}, {86, 2000}};
  auto it = heights.find(id);
  return it == heights.end() ? 512 : std::max(it->second, 512.0);
}
constexpr double kFillerHeight = 800;

class SpawnerTest : public GameTest {
 protected:
  void SetUp() override {
    StartGame();
    InstallSetFixture("spawner_sets.json");
    RunFrames(1);
  }
  Game& game() { return the<Game>(); }
  // What the run start and the player spawn leave: the base line at 2560 and no shop made yet.
  void StartRun() {
    GameRestart();
    GameAddOffset(2560);
    game().shopsSpawned = 0;
    GameStateSet("running");
  }
  // The IDs of the sets spawned in the frame that places the next block.
  std::vector<int> PlaceBlock() {
    ClearLog();
    game().yGame = game().yNextObstacles - 1;  // the climb has brought the spawn line past the block
    RunFrames(1);
    std::vector<int> ids;
    for (const auto& l : log())
      if (l.rfind("SPAWN SET: ", 0) == 0 && l.find(" / DIFF: ") != std::string::npos) ids.push_back(std::stoi(l.substr(11)));
    return ids;
  }
  std::vector<Object*> OfSpawn(int setIndex) {
    std::vector<Object*> out;
    w.with<Object>([&](Object& o) {
      if (o.setIndex == setIndex) out.push_back(&o);
    });
    return out;
  }
};

TEST_F(SpawnerTest, ScriptedClimbPlacesEveryBlockWhereItBelongs) {
  StartRun();
  EXPECT_EQ(PlaceBlock(), std::vector<int>{88});  // block 0 on the first running frame: the full tutorial
  EXPECT_EQ(game().obstacleBlocks, 1);
  EXPECT_EQ(game().yNextObstacles, -2048 - (1200 + 1500));
  EXPECT_TRUE(Logged("SPAWN SET: 88 (6) / DIFF: 0"));
  for (Object* o : OfSpawn(1)) EXPECT_LT(o->y, -2560) << o->object_name();  // on the base line 2560

  std::vector<int> minibosses;
  for (int block = 1; block <= 48; block++) {
    SCOPED_TRACE("block " + std::to_string(block));
    const double before = game().yNextObstacles;
    const std::vector<int> ids = PlaceBlock();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], 101);  // every block has its filler
    const int main = ids[0];
    if (block == 1) {
      EXPECT_EQ(main, 137);  // the advert screen, unmirrored: it stays on the left
      Object* tv = w.first<Adtm>();
      ASSERT_NE(tv, nullptr);
      EXPECT_DOUBLE_EQ(tv->x, 0.13 * 1200);
      EXPECT_DOUBLE_EQ(tv->y, before - 353);
      EXPECT_EQ(tv->angle, -10);
    } else if (block == 16 || block == 32) {
      EXPECT_TRUE(main == 85 || main == 86) << main;
      minibosses.push_back(main);
    } else {
      EXPECT_TRUE(main == 1 || main == 2) << main;
    }
    // The filler stands on the base line raised by the main slot, pushed up by half its height.
    const double mainSpacing = 512 + SlotHeight(main);
    const std::vector<ObjData>& fillerRecords = game().setData.back()->objects;
    const std::vector<Object*> filler = OfSpawn(game().setIndex);
    ASSERT_EQ(filler.size(), fillerRecords.size());
    for (size_t i = 0; i < filler.size(); i++)
      EXPECT_DOUBLE_EQ(filler[i]->y, before - mainSpacing - fillerRecords[i].y - kFillerHeight / 2);
    EXPECT_DOUBLE_EQ(game().yNextObstacles, before - (mainSpacing + 1.5 * kFillerHeight + 512));
    EXPECT_EQ(game().obstacleBlocks, block + 1);
  }
  // Both mini-boss sets, once each; block 48 found none left and took an ordinary set.
  ASSERT_EQ(minibosses.size(), 2u);
  EXPECT_NE(minibosses[0], minibosses[1]);
  EXPECT_EQ(game().nextMiniboss, 48 + 15);

  // The next run does not get them back: they stay out until the program starts again.
  StartRun();
  for (int block = 0; block <= 16; block++) {
    const std::vector<int> ids = PlaceBlock();
    if (block == 16) {
      ASSERT_FALSE(ids.empty());
      EXPECT_TRUE(ids[0] == 1 || ids[0] == 2) << ids[0];
    }
  }
}

// How far a block moves the next block position, by what its slots hold.
TEST_F(SpawnerTest, BlockSpacing) {
  auto set = [](int id, int difficulty, std::vector<double> heights) {
    auto s = std::make_shared<SetData>(id, difficulty);
    for (double h : heights) s->objects.push_back(Rec("Gem", 0.5, h, id));
    return s;
  };
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<SetData>> pool;
    double advance;
  };
  const std::vector<Case> cases = {
      {"main 700, filler 800", {set(1, 1, {100, 700}), set(101, 8, {800, 50})}, 512 + 700 + 1200 + 512},
      {"a main set lower than the least slot takes 512", {set(1, 1, {400}), set(101, 8, {800})},
       512 + 512 + 1200 + 512},
      {"no filler: no share for it", {set(1, 1, {700})}, 512 + 700 + 512},
      {"nothing to draw: the filler and the gaps", {set(101, 8, {800})}, 512 + 1200 + 512},
      {"a set without records takes the least slot", {set(1, 1, {}), set(101, 8, {600})}, 512 + 512 + 900 + 512},
      {"an ordinary draw falls back to a lower difficulty", {set(5, 0, {1000})}, 512 + 1000 + 512},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    PlaceBlock();  // the tutorial
    PlaceBlock();  // the advert screen
    game().sets = c.pool;
    const double before = game().yNextObstacles;
    PlaceBlock();
    EXPECT_DOUBLE_EQ(before - game().yNextObstacles, c.advance);
  }
}

TEST_F(SpawnerTest, PresentationModeSkipsTheTutorial) {
  the<Config>().record = true;
  StartRun();
  const std::vector<int> first = PlaceBlock();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(first[0] == 1 || first[0] == 2) << first[0];  // an ordinary set, on the base line 2048
  const auto& records = game().setData[size_t(first[0] - 1)]->objects;
  const std::vector<Object*> placed = OfSpawn(1);
  ASSERT_EQ(placed.size(), records.size());
  for (size_t i = 0; i < placed.size(); i++) EXPECT_EQ(placed[i]->y, -2048 - records[i].y);
  EXPECT_EQ(PlaceBlock()[0], 137);  // block 1 is still the advert screen
}

TEST_F(SpawnerTest, NothingIsPlacedUntilTheSpawnLinePassesTheBlock) {
  StartRun();
  PlaceBlock();
  const double next = game().yNextObstacles;
  game().yGame = next;  // level with it, not past it
  RunFrames(3);
  EXPECT_EQ(game().obstacleBlocks, 1);
  EXPECT_EQ(game().yNextObstacles, next);
  // Not in test play either.
  GameStateSet("test");
  game().yGame = next - 1;
  RunFrames(1);
  EXPECT_EQ(game().obstacleBlocks, 1);
}

TEST_F(SpawnerTest, TutorialByLifetimeKills) {
  for (auto [kills, id] : std::vector<std::pair<double, int>>{{10, 88}, {11, 141}}) {
    TotalStatSet("kills", kills);
    StartRun();
    EXPECT_EQ(PlaceBlock(), std::vector<int>{id}) << kills;
    const double height = id == 88 ? 1200 : 600;
    EXPECT_EQ(game().yNextObstacles, -2048 - height - 1500);
  }
}

TEST_F(SpawnerTest, ShopsAndTheCashMachineWhenDue) {
  StartRun();
  StatSet("gems", 5);
  std::map<int, std::string> slots;  // block -> what its main slot held
  for (int block = 0; block <= 26; block++) {
    const int shopsBefore = w.count<Shop>() - w.count<Adtm>() - w.count<Atm>();
    const std::vector<int> ids = PlaceBlock();
    const int shopsAfter = w.count<Shop>() - w.count<Adtm>() - w.count<Atm>();
    if (shopsAfter > shopsBefore) slots[block] = "shop";
    if (!ids.empty() && ids[0] == 136) slots[block] = "atm";
  }
  // The first shop after block 3, the next more than 6 blocks later; with two shops made the third slot
  // is the cash machine, and the one after is a shop again.
  const std::map<int, std::string> expected = {{4, "shop"}, {11, "shop"}, {18, "atm"}, {25, "shop"}};
  EXPECT_EQ(slots, expected);
  EXPECT_EQ(game().lastShopSpawn, 25);
  EXPECT_EQ(game().shopsSpawned, 4);
  // The shop is no set placement: it keeps the serial 0. It stands in the middle, 256 above the base line.
  Shop* first = nullptr;
  w.with<Shop>([&](Shop& s) {
    if (!first && s.ID == "shop") first = &s;
  });
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->setIndex, 0);
  EXPECT_EQ(first->x, 600);
  // The cash machine keeps its authored side.
  Atm* atm = w.first<Atm>();
  ASSERT_NE(atm, nullptr);
  EXPECT_DOUBLE_EQ(atm->x, 0.49 * 1200);
}

TEST_F(SpawnerTest, NoShopWithoutGems) {
  StartRun();
  StatSet("gems", 2);
  for (int block = 0; block <= 12; block++) PlaceBlock();
  EXPECT_EQ(w.count<Shop>() - w.count<Adtm>(), 0);
}

TEST_F(SpawnerTest, MirroringAndTheRecordsFields) {
  struct Case {
    double x, angle;
    int dir, moveDir;
    bool mirror;
    double expectX, expectAngle;
    int expectDir, expectMoveDir;
  };
  const std::vector<Case> cases = {
      {0.2, 30, 1, 1, true, 960, -30, -1, -1},
      {0.2, 30, 1, -1, false, 240, 30, 1, -1},
      {-0.05, -740, -1, 1, true, 1.05 * 1200, 740, 1, -1},  // beyond the walls mirrors the same way
      {1.12, 765, 1, 1, true, -0.12 * 1200, -765, -1, -1},
  };
  game().yOffset = 4000;
  for (const auto& c : cases) {
    ObjData r = Rec("RockStatic", c.x, 250);
    r.angle = c.angle;
    r.dir = c.dir;
    r.moveDir = c.moveDir;
    Object* o = SpawnFromData(r, c.mirror);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->x, c.expectX, 1e-9);
    EXPECT_EQ(o->y, -4250);
    EXPECT_EQ(o->angle, c.expectAngle);
    EXPECT_EQ(o->dir, c.expectDir);
    EXPECT_EQ(o->moveDir, c.expectMoveDir);
    // Drawn mirrored and turned from the start.
    EXPECT_EQ(o->image_xscale, c.expectDir);
    EXPECT_EQ(o->image_angle, c.expectAngle);
  }
}

TEST_F(SpawnerTest, OptionalFieldsApplyOnlyWhenPresent) {
  game().setIndex = 9;
  ObjData bare = Rec("Wall", 0.5, 10);
  bare.type = 3;
  Object* wall = SpawnFromData(bare);
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->subType, 3);
  EXPECT_EQ(wall->setId, 7);
  EXPECT_EQ(wall->setIndex, 9);
  EXPECT_EQ(wall->size, 1);
  EXPECT_EQ(wall->sid, 0);
  EXPECT_EQ(wall->hookId, 0);
  EXPECT_EQ(wall->param1, 1);  // the kind's own
  EXPECT_EQ(wall->scale, 1);

  ObjData full = Rec("Wall", 0.5, 10);
  full.size = 0;  // counts as absent
  full.sid = 4;
  full.hookId = 9;
  full.p1 = 3;
  full.p2 = 5;
  Object* long_ = SpawnFromData(full);
  EXPECT_EQ(long_->size, 1);
  EXPECT_EQ(long_->sid, 4);
  EXPECT_EQ(long_->hookId, 9);
  EXPECT_EQ(long_->param1, 3);
  EXPECT_EQ(long_->param2, 5);
  EXPECT_EQ(long_->scale, 3);  // set up again with the record's p1

  ObjData alien = Rec("RocketAlien", 0.5, 10);
  alien.dir = -1;
  auto* a = static_cast<RocketAlien*>(SpawnFromData(alien, true));
  EXPECT_EQ(a->shotCountMax, 2);  // no p1: its own two rockets
  EXPECT_EQ(a->shotDir, 1);       // the mirrored facing
}

TEST_F(SpawnerTest, ABadRecordDoesNotStopItsSet) {
  SetData set;
  set.ID = 42;
  set.difficulty = 1;
  ObjData nanX = Rec("Gem", std::numeric_limits<double>::quiet_NaN(), 900);
  ObjData infAngle = Rec("Gem", 0.5, 950);
  infAngle.angle = std::numeric_limits<double>::infinity();
  ObjData infSize = Rec("Gem", 0.5, 990);
  infSize.size = -std::numeric_limits<double>::infinity();
  set.objects = {Rec("Gem", 0.3, 100), Rec("Nothing", 0.5, 800), Rec("Game", 0.5, 850), Rec("Rock", 0.5, 860),
                 nanX, infAngle, infSize, Rec("Gem", 0.6, 300)};
  const int gemsBefore = w.count<Gem>();
  const int gamesBefore = w.count<Game>();
  ClearLog();
  EXPECT_EQ(SpawnObjectsFromData(&set), 300);  // only the records that made an object count
  EXPECT_EQ(w.count<Gem>() - gemsBefore, 2);
  EXPECT_EQ(w.count<Game>(), gamesBefore);  // no second singleton from a set record
  int skips = 0;
  for (const auto& l : log()) skips += l.rfind("SPAWN SKIP: set 7", 0) == 0;
  EXPECT_EQ(skips, 6);
  EXPECT_TRUE(Logged("SPAWN SKIP: set 7 names no object kind \"Nothing\""));

  // A set holds at most 500 records.
  SetData huge;
  huge.ID = 43;
  for (int i = 0; i < 501; i++) huge.objects.push_back(Rec("Shadow", 0.5, double(i)));
  SpawnObjectsFromData(&huge);
  EXPECT_EQ(w.count<Shadow>(), 500);
  // And no set at all places nothing.
  EXPECT_EQ(SpawnObjectsFromData(nullptr), 0);
}

TEST_F(SpawnerTest, AlternatingRecordsFollowTheBaseRecordsCounter) {
  SetData set;
  set.ID = 50;
  set.index = 0;  // counts on the pool's first record, as the special sets do
  ObjData always = Rec("Gem", 0.5, 10), odd = Rec("Shadow", 0.5, 20), even = Rec("Spikes", 0.5, 30);
  always.seq = 0;
  odd.seq = 2;
  even.seq = 1;
  set.objects = {always, odd, even};
  std::vector<std::string> seen;
  for (int spawn = 1; spawn <= 3; spawn++) {
    const int g0 = w.count<Gem>(), s0 = w.count<Shadow>(), k0 = w.count<Spikes>();
    SpawnObjectsFromData(&set);
    seen.push_back(std::to_string(w.count<Gem>() - g0) + std::to_string(w.count<Shadow>() - s0) +
                   std::to_string(w.count<Spikes>() - k0));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"110", "101", "110"}));
  EXPECT_EQ(game().setData[0]->counter, 3);
  // A set without an index counts nothing and spawns everything every time.
  set.index.reset();
  const int s0 = w.count<Shadow>(), k0 = w.count<Spikes>();
  SpawnObjectsFromData(&set);
  EXPECT_EQ(w.count<Shadow>() - s0, 1);
  EXPECT_EQ(w.count<Spikes>() - k0, 1);
  EXPECT_EQ(game().setData[0]->counter, 3);
}

TEST_F(SpawnerTest, HookedObjectsFindTheirHostInTheirOwnPlacement) {
  auto set = game().setData[0];  // a large rock (sid 2) with a spider bot hooked on it (hookId 2)
  SpawnObjectsFromData(set.get());
  const int first = game().setIndex;
  SpawnObjectsFromData(set.get());
  const int second = game().setIndex;
  for (int si : {first, second}) {
    Object* host = ObjectBySid(2, si);
    Object* spider = ObjectBySid(3, si);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(spider, nullptr);
    EXPECT_EQ(spider->hookedTo, host->handle()) << si;
  }
  // A second spider bot with the same host finds the slot taken and stays free, then is tried again
  // after the next spawn once the slot is freed.
  Object* extra = SpawnObject(0, 0, "SpiderBot");
  extra->hookId = 2;
  extra->setIndex = second;
  RehookObjects();
  EXPECT_EQ(extra->hookedTo, noone);
  Object* spider = ObjectBySid(3, second);
  ObjectUnhook(*spider);
  spider->hookId = 0;
  SpawnObjectsFromData(nullptr);
  EXPECT_EQ(extra->hookedTo, ObjectBySid(2, second)->handle());
}

TEST_F(SpawnerTest, DrawingSetsFromThePool) {
  // Falls back to lower difficulties; nothing at all gives none.
  auto set = GameFindSetForDifficulty(3);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->difficulty, 1);
  EXPECT_FALSE(GameFindSetForDifficultyExact(3));
  // Taking a mini-boss set out of the pool leaves the catalogue alone.
  const size_t pool = game().sets.size();
  auto boss = GameFindSetForDifficultyExact(9, true);
  ASSERT_TRUE(boss);
  EXPECT_EQ(game().sets.size(), pool - 1);
  EXPECT_EQ(game().setData.size(), pool);
  game().sets.clear();
  EXPECT_FALSE(GameFindSetForDifficulty(2));
}

}  // namespace

namespace {

// Every record of the built-in sets names a kind a set can place, so a whole climb loses nothing.
class BuiltInSetsTest : public GameTest {};

TEST_F(BuiltInSetsTest, EveryRecordBecomesAnObject) {
  StartGame();
  Game& g = the<Game>();
  ASSERT_EQ(g.setCount, 159);
  std::vector<std::shared_ptr<SetData>> all = g.setData;
  for (const auto& s : {g.tutData, g.tutAlt, g.atmData, g.adSet}) all.push_back(s);
  for (const auto& set : all) {
    const size_t before = w.instanceCount();
    SpawnObjectsFromData(set.get());
    EXPECT_EQ(w.instanceCount() - before, set->objects.size()) << "set " << set->ID;
  }
  for (const auto& line : log()) EXPECT_EQ(line.rfind("SPAWN SKIP", 0), std::string::npos) << line;
}

}  // namespace

namespace {

class SpawnRecordsTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
};

TEST_F(SpawnRecordsTest, EnemiesFromRecordsAndLoosePickups) {
  struct Case {
    nlohmann::json record;
    std::string kind;  // "" when nothing is made
    std::string ID;
  };
  const std::vector<Case> cases = {
      {EnemyData("enemyMine", "sprite_mine", "Mine"), "Mine", "enemyMine"},
      {EnemyData("plain", "", "Enemy"), "Enemy", "plain"},
      {EnemyData("x", "", "Config"), "", ""},  // not a world object
      {EnemyData("x", "", "NoSuchKind"), "", ""},
      {nlohmann::json::array(), "Enemy", "none"},  // no record: the default kind, its own identifier
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    const int configs = w.count<Config>();
    Object* o = SpawnEnemy(100, 200, c.record);
    EXPECT_EQ(w.count<Config>(), configs);
    if (c.kind.empty()) {
      EXPECT_EQ(o, nullptr);
      continue;
    }
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->object_name(), c.kind);
    EXPECT_EQ(o->ID, c.ID);
    EXPECT_EQ(o->x, 100);
  }

  the<Config>().enemies = {EnemyData("a", "s1"), EnemyData("b", "s2")};
  EXPECT_EQ(EnemyById("b"), EnemyData("b", "s2"));
  EXPECT_TRUE(EnemyById("c").is_null());

  const std::shared_ptr<ItemData> record = ItemById("pickaxe");
  ASSERT_TRUE(record);
  Item* item = SpawnPickup(50, 60, record);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->ID, "pickaxe");
  EXPECT_EQ(item->sprite_index, sprite_find(record->freeSprite));
  EXPECT_TRUE(item->isPickup);
  EXPECT_FALSE(item->isSolid);
  EXPECT_EQ(item->data, record);
  EXPECT_EQ(item->image_angle, 45);
  EXPECT_EQ(SpawnPickup(0, 0, nullptr), nullptr);
}

}  // namespace
