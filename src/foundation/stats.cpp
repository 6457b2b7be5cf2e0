#include "foundation/stats.h"

#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/files.h"
#include "gameplay/run/game.h"

namespace {
Stats& StatsOf(int which) { return the<Game>().stats[which]; }

// A name that is not one of the statistics is refused (logged), so a misspelling never becomes a new key
// of the save file.
bool Refused(const char* routine, const std::string& name) {
  if (StatKnown(name)) return false;
  Log(std::string(routine) + ": unknown statistic " + name);
  return true;
}
}  // namespace

bool StatKnown(const std::string& name) {
  for (const char* known : kStatNames)
    if (name == known) return true;
  return false;
}

double Stat(const std::string& name) { return StatsOf(STATS_RUN).get(name); }
void StatSet(const std::string& name, double value) {
  if (!Refused("StatSet", name)) StatsOf(STATS_RUN).values[name] = value;
}
double StatChange(const std::string& name, double delta) {
  if (Refused("StatChange", name)) return 0;
  double& v = StatsOf(STATS_RUN).values[name];
  const double before = v;
  v += delta;
  return before;
}
double StatInc(const std::string& name) { return StatChange(name, 1); }
void StatsClear() {
  for (auto& [name, value] : StatsOf(STATS_RUN).values) value = 0;
}

double TotalStat(const std::string& name) { return StatsOf(STATS_TOTAL).get(name); }
void TotalStatSet(const std::string& name, double value) {
  if (!Refused("TotalStatSet", name)) StatsOf(STATS_TOTAL).values[name] = value;
}
double TotalStatChange(const std::string& name, double delta) {
  if (Refused("TotalStatChange", name)) return 0;
  double& v = StatsOf(STATS_TOTAL).values[name];
  const double before = v;
  v += delta;
  return before;
}
double BestStat(const std::string& name) { return StatsOf(STATS_BEST).get(name); }
void BestStatSet(const std::string& name, double value) {
  if (!Refused("BestStatSet", name)) StatsOf(STATS_BEST).values[name] = value;
}

void StatCreate(const std::string& name, double initial) {
  StatsOf(STATS_TOTAL).values[name] = initial;
  StatsOf(STATS_BEST).values[name] = 0;
  StatsOf(STATS_RUN).values[name] = 0;
}

void StatsInit() {
  for (const char* name : kStatNames) StatCreate(name);
  AchievementSetup();
}

// The game over's fold: every run value raises its best only when strictly greater (or when there is no
// best yet) and adds to its total. Cards live in the totals alone, so their run value of 0 leaves them.
void StatsSave() {
  Game& game = the<Game>();
  Stats& best = game.stats[STATS_BEST];
  Stats& total = game.stats[STATS_TOTAL];
  for (const auto& [name, run] : game.stats[STATS_RUN].values) {
    if (!best.has(name) || run > best.get(name)) best.values[name] = run;
    total.values[name] += run;
  }
  AchievementsUpdate();
}
