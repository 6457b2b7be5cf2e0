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

// The statistic names, in the order they are created.
inline constexpr const char* kStatNames[] = {
    "playsStarted", "playsEnded", "ads",           "currency",  "dist",  "kills",
    "time",         "gems",       "gemsCollected", "purchases", "score", "rocksThrown",
    "gemRocks",     "rocksDestroyed", "meteorsDodged", "beesKilled", "drinks", "exchanges"};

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
