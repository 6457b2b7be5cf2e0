#pragma once
#include <optional>
#include <string>

#include "gameplay/items/lock.h"

// A platform achievement, tied to the lifetime total of one statistic.
struct Achievement {
  Achievement(std::string ID_, std::string platformId_, std::optional<Lock> lock_ = std::nullopt)
      : ID(std::move(ID_)), platformId(std::move(platformId_)), lock(std::move(lock_)) {}
  std::string ID;          // the statistic's word and the threshold: "kills-25"
  std::string platformId;  // its Google Play Games identifier (a setting of the build)
  std::optional<Lock> lock;
};

// Fills the run controller's table of 15, in order.
void AchievementSetup();
void AchievementAdd(const Achievement& achievement);
// Refreshes every achievement's progress from the loaded totals.
void AchievementCheck();
// At game over, on Android while signed in: advances each achievement by the run's amount.
void AchievementsUpdate();
// The player's leaderboard rank, for Config and every score counter that exists now.
void GpsRankUpdate(int rank);
// The Google Play Games leaderboard's identifier (a setting of the build; "" when unset).
std::string GpsLeaderboardId();
