#pragma once
#include <map>
#include <string>

// One number per statistic name.
struct Stats {
  std::map<std::string, double> values;
  bool has(const std::string& name) const { return values.count(name) > 0; }
  double get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? 0.0 : it->second;
  }
};

// Which of the game's three statistics records.
enum StatsRecord { STATS_TOTAL = 0, STATS_BEST = 1, STATS_RUN = 2 };

// The statistics, by the names "game.txt" and the log give them.
inline constexpr const char* STAT_PLAYS_STARTED = "playsStarted";
inline constexpr const char* STAT_PLAYS_ENDED = "playsEnded";
inline constexpr const char* STAT_ADS = "ads";
inline constexpr const char* STAT_CURRENCY = "currency";
inline constexpr const char* STAT_DIST = "dist";
inline constexpr const char* STAT_KILLS = "kills";
inline constexpr const char* STAT_TIME = "time";
inline constexpr const char* STAT_GEMS = "gems";
inline constexpr const char* STAT_GEMS_COLLECTED = "gemsCollected";
inline constexpr const char* STAT_PURCHASES = "purchases";
inline constexpr const char* STAT_SCORE = "score";
inline constexpr const char* STAT_ROCKS_THROWN = "rocksThrown";
inline constexpr const char* STAT_GEM_ROCKS = "gemRocks";
inline constexpr const char* STAT_ROCKS_DESTROYED = "rocksDestroyed";
inline constexpr const char* STAT_METEORS_DODGED = "meteorsDodged";
inline constexpr const char* STAT_BEES_KILLED = "beesKilled";
inline constexpr const char* STAT_DRINKS = "drinks";
inline constexpr const char* STAT_EXCHANGES = "exchanges";

// The statistic names, in the order they are created.
inline constexpr const char* kStatNames[] = {
    STAT_PLAYS_STARTED,
    STAT_PLAYS_ENDED,
    STAT_ADS,
    STAT_CURRENCY,
    STAT_DIST,
    STAT_KILLS,
    STAT_TIME,
    STAT_GEMS,
    STAT_GEMS_COLLECTED,
    STAT_PURCHASES,
    STAT_SCORE,
    STAT_ROCKS_THROWN,
    STAT_GEM_ROCKS,
    STAT_ROCKS_DESTROYED,
    STAT_METEORS_DODGED,
    STAT_BEES_KILLED,
    STAT_DRINKS,
    STAT_EXCHANGES,
};

// Whether name is one of the game's statistics. Setting or changing any other is refused with a log
// line (it would otherwise become a new key of the save file).
bool StatKnown(const std::string& name);

// The current run.
double Stat(const std::string& name);
void StatSet(const std::string& name, double value);
double StatChange(const std::string& name, double delta);  // returns the value before
double StatInc(const std::string& name);                    // returns the value before
void StatsClear();

// Lifetime totals and best values.
double TotalStat(const std::string& name);
void TotalStatSet(const std::string& name, double value);
double TotalStatChange(const std::string& name, double delta);  // returns the value before
double BestStat(const std::string& name);
void BestStatSet(const std::string& name, double value);

void StatCreate(const std::string& name, double initial = 0);
void StatsInit();
void StatsSave();
