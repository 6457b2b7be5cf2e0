/*
 * Builds the achievement list kept in Game from a fixed table and the build's identifiers, and
 * sends a finished run's amounts to Google Play Games. AchievementSetup has to fill the list
 * before the check or the update walks it, and once per Game, because AchievementAdd appends
 * without looking for duplicates. An unusable identifier becomes an empty string, which the update
 * counts and logs instead of sending. The leaderboard's identifier and the player's rank pass
 * through here too.
 */
#include "foundation/achievements.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/platform.h"
#include "foundation/stats.h"
#include "gameplay/run/game.h"
#include "interface/score_widget.h"

namespace {

struct AchievementRow {
  const char* ID;
  const char* stat;
  double threshold;
};

// The same on every system, in this order.
constexpr AchievementRow kAchievements[] = {
    {"distance-1000", "dist", 1000},          {"distance-2500", "dist", 2500},
    {"distance-5000", "dist", 5000},          {"distance-10000", "dist", 10000},
    {"gems-100", "gemsCollected", 100},       {"gems-250", "gemsCollected", 250},
    {"gems-500", "gemsCollected", 500},       {"gems-1000", "gemsCollected", 1000},
    {"purchases-25", "purchases", 25},        {"purchases-50", "purchases", 50},
    {"purchases-100", "purchases", 100},      {"kills-25", "kills", 25},
    {"kills-50", "kills", 50},                {"kills-100", "kills", 100},
    {"kills-250", "kills", 250}};
constexpr size_t kCount = std::size(kAchievements);
constexpr size_t kPlatformIdLength = 18;

// The build's 15 achievement identifiers, comma-separated in table order. Missing or malformed ones
// stay empty; the log names the setting, never its value.
std::vector<std::string> PlatformIds() {
  // Sized up front with empty strings, so AchievementSetup can index by table row whichever return
  // is taken.
  std::vector<std::string> ids(kCount);
  const std::string text = ServiceSetting("SKYSHAFT_GPS_ACHIEVEMENT_IDS");
  if (text.empty()) return ids;
  std::vector<std::string> parts;
  std::stringstream ss(text);
  for (std::string part; std::getline(ss, part, ',');) parts.push_back(part);
  // A comma after the last identifier adds no part, so 15 identifiers and a trailing comma still
  // pass. A blank last entry gives 14 parts, and the whole list is refused.
  if (parts.size() != kCount) {
    Log("Achievements: SKYSHAFT_GPS_ACHIEVEMENT_IDS must list " + std::to_string(kCount) + " identifiers");
    return ids;
  }
  for (size_t i = 0; i < kCount; i++) {
    // Nothing is trimmed: a space after a comma makes 19 characters and loses that one identifier,
    // not the others.
    if (parts[i].size() == kPlatformIdLength) {
      ids[i] = parts[i];
    } else {
      Log(std::string("Achievements: the identifier for \"") + kAchievements[i].ID + "\" is not " +
          std::to_string(kPlatformIdLength) + " characters");
    }
  }
  return ids;
}

}  // namespace

void AchievementAdd(const Achievement& achievement) { the<Game>().achievements.push_back(achievement); }

void AchievementSetup() {
  const std::vector<std::string> ids = PlatformIds();
  for (size_t i = 0; i < kCount; i++)
    AchievementAdd(Achievement(kAchievements[i].ID, ids[i],
                               Lock(kAchievements[i].stat, kAchievements[i].threshold, LOCK_TOTAL)));
}

void AchievementCheck() {
  // By reference, so that LockIsActive works on the lock stored in the list and not on a copy.
  for (Achievement& a : the<Game>().achievements)
    if (a.lock) LockIsActive(&*a.lock);
}

void AchievementsUpdate() {
  if (os_type() != OsType::Android) return;
  PlatformServices& p = *world().platform;
  // Amounts of a run that ends while signed out are not kept for later.
  const bool signedIn = p.GooglePlayServices_IsAuthenticated();
  int unnamed = 0;  // increments held back for want of an identifier
  for (const Achievement& a : the<Game>().achievements) {
    if (!a.lock || !signedIn || a.lock->type != LOCK_TOTAL) continue;
    const double amount = Stat(a.lock->key);
    // Written as a negated test so that NaN is skipped along with zero, negative and infinite
    // amounts.
    if (!(amount > 0 && std::isfinite(amount))) continue;
    if (a.platformId.empty()) {
      unnamed++;
      continue;
    }
    // Rows sharing a statistic each get the full amount: 12 kills send 12 to each of the four
    // kills rows. The cap keeps the value within a 32-bit int.
    p.GooglePlayServices_Achievements_Increment(a.platformId, to_int(std::min(amount, 1e9)));
  }
  if (unnamed > 0)
    Log("Achievements: " + std::to_string(unnamed) +
        " increments not sent, their identifiers are not configured (SKYSHAFT_GPS_ACHIEVEMENT_IDS)");
}

void GpsRankUpdate(int rank) {
  the<Config>().gpsRank = rank;
  // Only widgets alive now are reached; the copy in Config outlasts them.
  world().with<ScoreWidget>([rank](ScoreWidget& w) { w.scoreRank = rank; });
}

std::string GpsLeaderboardId() {
  const std::string id = ServiceSetting("SKYSHAFT_GPS_LEADERBOARD_ID");
  if (!id.empty() && id.size() != kPlatformIdLength) {
    Log("Leaderboard: SKYSHAFT_GPS_LEADERBOARD_ID is not " + std::to_string(kPlatformIdLength) + " characters");
    return "";
  }
  return id;
}
