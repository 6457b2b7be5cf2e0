#include "foundation/stats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gameplay/run/game.h"
#include "support/world_fixture.h"

namespace {

class StatsTest : public GameTest {
 protected:
  void SetUp() override { StartGame(); }
  Game& game() { return the<Game>(); }
};

// Every way of setting or changing a statistic refuses a name that is not one of the game's, with a log
// line, and leaves every record without it; the same call on a real name takes effect.
TEST_F(StatsTest, AnUnknownStatisticIsRefusedAndLogged) {
  struct Case {
    const char* routine;
    std::function<void(const std::string&)> call;
    int record;
  };
  const Case cases[] = {
      {"StatSet", [](const std::string& n) { StatSet(n, 5); }, STATS_RUN},
      {"StatChange", [](const std::string& n) { StatChange(n, 5); }, STATS_RUN},
      {"StatChange", [](const std::string& n) { StatInc(n); }, STATS_RUN},
      {"TotalStatSet", [](const std::string& n) { TotalStatSet(n, 5); }, STATS_TOTAL},
      {"TotalStatChange", [](const std::string& n) { TotalStatChange(n, 5); }, STATS_TOTAL},
      {"BestStatSet", [](const std::string& n) { BestStatSet(n, 5); }, STATS_BEST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    ClearLog();
    c.call("kils");
    EXPECT_TRUE(Logged(std::string(c.routine) + ": unknown statistic kils"));
    for (const Stats& record : game().stats) EXPECT_FALSE(record.has("kils"));

    const double before = game().stats[c.record].get(STAT_KILLS);
    c.call(STAT_KILLS);
    EXPECT_NE(game().stats[c.record].get(STAT_KILLS), before);
  }
}

}  // namespace
