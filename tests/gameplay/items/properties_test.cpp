/*
 * Checks a character's numeric property slots and its list of buffs, both reached through free
 * functions that take a Properties pointer. Writing the maximum health with notice also sets
 * health to the new maximum, which is the one slot reaction tested. PlayerAddBuff decides what
 * enters the buff list, refusing a fourth buff or a unique kind already held, and the reading,
 * rolling and removing functions work on the list it leaves. The larger tests are tables whose
 * cases each start from a new Properties.
 */
#include "gameplay/items/properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/world_fixture.h"

namespace {

class PropertiesTest : public WorldTest {
 protected:
  // A character with the player's starting values: 3 of 3 health, damage 1.
  Properties Character() {
    Properties p;
    // Also fills health to 3 through the maximum health rule, which is why health is not set
    // separately.
    PropSet(&p, PROP_MAX_HP, 3);
    PropSet(&p, PROP_DAMAGE, 1);
    return p;
  }
};

TEST_F(PropertiesTest, ChangesAndTheMaximumHealthRule) {
  struct Case {
    const char* name;
    double hp, maxHp;
    std::function<double(Properties*)> op;
    // PropSet's cases return a fixed 0, so wantResult says something only for the PropChange
    // family, which returns the value now stored.
    double wantHp, wantMax, wantResult;
  };
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Health follows the maximum down as well as up: 7 becomes 2 when the maximum is set to 2.
  // Health itself is not held to the maximum, so 3 + 25 is stored as 28. PropChangeInRange limits
  // the sum: 1 - 3 gives 0 and 1 + 5 gives 2. With bounds 5 and 2 the upper is applied last, so 1
  // ends as 2.
  const std::vector<Case> cases = {
      {"new maximum refills health", 1, 3,
       [](Properties* p) {
         PropSet(p, PROP_MAX_HP, 5);
         return 0.0;
       },
       5, 5, 0},
      {"new maximum even below health", 7, 3,
       [](Properties* p) {
         PropSet(p, PROP_MAX_HP, 2);
         return 0.0;
       },
       2, 2, 0},
      {"maximum without notice keeps health", 1, 3,
       [](Properties* p) {
         PropSet(p, PROP_MAX_HP, 5, false);
         return 0.0;
       },
       1, 5, 0},
      {"raise maximum quietly", 3, 3, [](Properties* p) { return PropChange(p, PROP_MAX_HP, 1, false); }, 3,
       4, 4},
      {"raise maximum with notice", 2, 3, [](Properties* p) { return PropChange(p, PROP_MAX_HP, 1); }, 4, 4,
       4},
      {"health above the maximum is stored", 3, 3, [](Properties* p) { return PropChange(p, PROP_HP, 25); },
       28, 3, 28},
      {"in range, floored", 1, 3, [](Properties* p) { return PropChangeInRange(p, PROP_HP, -3, 0, 2); }, 0, 3,
       0},
      {"in range, capped", 1, 3, [](Properties* p) { return PropChangeInRange(p, PROP_HP, 5, 0, 2); }, 2, 3,
       2},
      {"in range always notifies", 1, 3,
       [](Properties* p) { return PropChangeInRange(p, PROP_MAX_HP, 2, 0, 9); }, 5, 5, 5},
      {"in range with crossed bounds takes the upper", 1, 3,
       [](Properties* p) { return PropChangeInRange(p, PROP_HP, 0, 5, 2); }, 2, 3, 2},
      {"not a number is refused", 2, 3, [](Properties* p) { return PropChange(p, PROP_HP, nan); }, 2, 3, 2},
      {"infinity is refused", 2, 3,
       [](Properties* p) {
         // Refusal has to stop the reaction too: health stays at 2 instead of being refilled.
         PropSet(p, PROP_MAX_HP, std::numeric_limits<double>::infinity());
         return 0.0;
       },
       2, 3, 0},
  };
  for (const auto& c : cases) {
    Properties p;
    // Written straight into the array because PropSet on the maximum would refill health and erase
    // the starting value of the case.
    p.props[PROP_HP] = c.hp;
    p.props[PROP_MAX_HP] = c.maxHp;
    EXPECT_EQ(c.op(&p), c.wantResult) << c.name;
    EXPECT_EQ(Prop(&p, PROP_HP), c.wantHp) << c.name;
    EXPECT_EQ(Prop(&p, PROP_MAX_HP), c.wantMax) << c.name;
  }
}

TEST_F(PropertiesTest, OtherSlotsHaveNoReaction) {
  Properties p = Character();
  PropSet(&p, PROP_ARMOR, 1);
  PropChange(&p, PROP_DAMAGE, 10);
  // Slot 9 is the last valid one, as kPropSlots is 10, and works although it is given by number.
  PropSet(&p, 9, 4);
  EXPECT_EQ(Prop(&p, PROP_HP), 3);
  EXPECT_EQ(Prop(&p, PROP_ARMOR), 1);
  EXPECT_EQ(Prop(&p, PROP_DAMAGE), 11);
  EXPECT_EQ(Prop(&p, 9), 4);
}

TEST_F(PropertiesTest, NoInstanceAndBadSlotsAreHarmless) {
  EXPECT_EQ(Prop(nullptr, PROP_HP), 0);
  PropSet(nullptr, PROP_MAX_HP, 5);
  EXPECT_EQ(PropChange(nullptr, PROP_HP, 1), 0);
  EXPECT_EQ(PropChangeInRange(nullptr, PROP_HP, 1, 0, 5), 0);

  Properties p = Character();
  // A copy of all slots, so a stray write to any of them by the calls below is caught.
  const auto before = p.props;
  // The slot count is itself the first index out of range, which catches a bound tested with <=
  // instead of <.
  PropSet(&p, kPropSlots, 5);
  PropSet(&p, -1, 5);
  EXPECT_EQ(Prop(&p, 12), 0);
  EXPECT_EQ(p.props, before);
  EXPECT_TRUE(Logged("Prop: no slot 10"));
  EXPECT_TRUE(Logged("Prop: no slot -1"));
}

TEST_F(PropertiesTest, GainingBuffs) {
  struct Case {
    const char* name;
    std::vector<Buff> held;
    Buff gained;
    bool accepted;
    double wantHp, wantMax;
  };
  // Whether a repeat is refused depends on the gained buff's unique flag, not on the held one's,
  // and a full list of three refuses either sort. The maximum health kind adds 1 to the maximum
  // even with value 0 and leaves health at 3; when refused, the maximum stays at the 4 reached by
  // the first.
  const std::vector<Case> cases = {
      {"room and new kind", {Buff(BUFF_CRIT, 0)}, Buff(BUFF_RANGE, 100), true, 3, 3},
      {"list full", {Buff(0, 0), Buff(1, 0), Buff(2, 0)}, Buff(BUFF_RANGE, 100), false, 3, 3},
      {"full even when not unique", {Buff(0, 0), Buff(1, 0), Buff(2, 0)}, Buff(4, 1, 0, false), false, 3, 3},
      {"unique kind already held", {Buff(BUFF_RANGE, 100)}, Buff(BUFF_RANGE, 100), false, 3, 3},
      {"unique kind held as not unique",
       {Buff(BUFF_SHOT_SPEED, 1, 0, false)},
       Buff(BUFF_SHOT_SPEED, 2),
       false,
       3,
       3},
      {"not unique is accepted again",
       {Buff(BUFF_SHOT_SPEED, 1)},
       Buff(BUFF_SHOT_SPEED, 2, 0, false),
       true,
       3,
       3},
      {"max health kind leaves health", {}, Buff(BUFF_MAX_HP, 0), true, 3, 4},
      {"max health kind refused changes nothing", {Buff(BUFF_MAX_HP, 0)}, Buff(BUFF_MAX_HP, 0), false, 3, 4},
  };
  for (const auto& c : cases) {
    Properties p = Character();
    // Held buffs go through PlayerAddBuff so that their effects apply as in play. The assertion
    // below confirms that each was accepted, without which the case would not test what it says.
    for (const auto& b : c.held) PlayerAddBuff(&p, std::make_shared<Buff>(b));
    const double maxBefore = Prop(&p, PROP_MAX_HP);
    const size_t countBefore = p.buffs.size();
    ASSERT_EQ(countBefore, c.held.size()) << c.name;
    auto gained = std::make_shared<Buff>(c.gained);
    PlayerAddBuff(&p, gained);
    EXPECT_EQ(p.buffs.size(), countBefore + (c.accepted ? 1 : 0)) << c.name;
    // Compares pointers, so an equal buff already in the list does not pass for the gained one;
    // the empty test guards back().
    EXPECT_EQ(!p.buffs.empty() && p.buffs.back() == gained, c.accepted) << c.name;
    EXPECT_EQ(Prop(&p, PROP_HP), c.wantHp) << c.name;
    EXPECT_EQ(Prop(&p, PROP_MAX_HP), c.wantMax) << c.name << " (was " << maxBefore << ")";
  }
}

TEST_F(PropertiesTest, BuffsAreTheSourcesOwnRecords) {
  Properties p = Character();
  auto bean = std::make_shared<Buff>(BUFF_RANGE, 100);
  PlayerAddBuff(&p, bean);
  // The list shares ownership with the source, so a later change to the source's record alters the
  // held buff as well.
  EXPECT_EQ(PlayerGetBuff(&p, BUFF_RANGE), bean.get());
  bean->value = 50;  // the source's record and the held one are the same
  EXPECT_EQ(PlayerBuffValue(&p, BUFF_RANGE), 50);
  // A second Bean gives nothing.
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_RANGE, 100));
  EXPECT_EQ(p.buffs.size(), 1u);
}

TEST_F(PropertiesTest, ReadingBuffs) {
  Properties p = Character();
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHOT_SPEED, 2, 0, false));
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHOT_SPEED, 5, 0, false));
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHOP_SLOT, 0));
  EXPECT_EQ(PlayerBuffValue(&p, BUFF_SHOT_SPEED), 2);  // the first gained of its kind
  EXPECT_TRUE(PlayerHasBuff(&p, BUFF_SHOP_SLOT));      // present with value 0
  EXPECT_FALSE(PlayerHasBuff(&p, BUFF_SHIELD));
  EXPECT_EQ(PlayerGetBuff(&p, BUFF_SHIELD), nullptr);
  // An absent buff reads as 0, just like the shop slot buff held with value 0, so only
  // PlayerHasBuff or PlayerGetBuff can tell them apart.
  EXPECT_EQ(PlayerBuffValue(&p, BUFF_SHIELD), 0);
  EXPECT_FALSE(PlayerHasBuff(nullptr, BUFF_SHOT_SPEED));
  EXPECT_EQ(PlayerGetBuff(nullptr, BUFF_SHOT_SPEED), nullptr);
  EXPECT_EQ(PlayerBuffValue(nullptr, BUFF_SHOT_SPEED), 0);
  PlayerAddBuff(nullptr, std::make_shared<Buff>(BUFF_RANGE, 100));
  PlayerAddBuff(&p, nullptr);
  // Still the three added at the start: a null buff is not stored.
  EXPECT_EQ(p.buffs.size(), 3u);
}

TEST_F(PropertiesTest, RemovingTakesTheLatestOfTheKind) {
  Properties p = Character();
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHOT_SPEED, 2, 0, false));
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_CRIT, 0));
  PlayerAddBuff(&p, std::make_shared<Buff>(BUFF_SHOT_SPEED, 5, 0, false));
  EXPECT_TRUE(PlayerRemoveBuff(&p, BUFF_SHOT_SPEED));
  ASSERT_EQ(p.buffs.size(), 2u);
  // Values 2 and 5 were held and the 5 went. Reading takes the first of a kind and removal the
  // last, so the value in force is unchanged while an earlier one remains.
  EXPECT_EQ(p.buffs[0]->value, 2);
  EXPECT_EQ(p.buffs[1]->ID, BUFF_CRIT);
  EXPECT_FALSE(PlayerRemoveBuff(&p, BUFF_RANGE));
  EXPECT_FALSE(PlayerRemoveBuff(nullptr, BUFF_CRIT));
  EXPECT_EQ(p.buffs.size(), 2u);
}

TEST_F(PropertiesTest, RollingABuff) {
  struct Case {
    const char* name;
    std::shared_ptr<Buff> buff;
    int minWins, maxWins;  // out of 10100 rolls
  };
  // The rolls behave as 101 equally likely outcomes, of which value + 1 win. Over 10100 rolls,
  // value 0 should win about 100 and value 50 about 5100; the bounds leave room for chance, except
  // at 100 and with no buff, where the count is exact.
  const std::vector<Case> cases = {
      {"no buff never wins", nullptr, 0, 0},
      {"value 100 always wins", std::make_shared<Buff>(BUFF_EXTRA_GEM, 100), 10100, 10100},
      {"value 0 wins one roll in 101", std::make_shared<Buff>(BUFF_EXTRA_GEM, 0), 50, 150},
      {"value 50 wins 51 in 101", std::make_shared<Buff>(BUFF_EXTRA_GEM, 50), 4900, 5300},
  };
  for (const auto& c : cases) {
    // Reseeding for each case makes its count repeatable and independent of how many rolls earlier
    // cases used.
    w.random.seed(7);
    Properties p = Character();
    if (c.buff) PlayerAddBuff(&p, c.buff);
    int wins = 0;
    for (int i = 0; i < 10100; i++) wins += PlayerRollBuff(&p, BUFF_EXTRA_GEM) ? 1 : 0;
    EXPECT_GE(wins, c.minWins) << c.name;
    EXPECT_LE(wins, c.maxWins) << c.name;
  }
  EXPECT_FALSE(PlayerRollBuff(nullptr, BUFF_EXTRA_GEM));
}

}  // namespace
