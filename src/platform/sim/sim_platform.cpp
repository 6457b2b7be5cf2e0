/*
 * Simulates the phone services with no network: a request is logged in the record, its outcome
 * comes from the script, and the resulting event waits in a queue until its frame comes. Note
 * decides whether the profile has the service, Answer and Later fill the queue, and Poll hands due
 * events to the world, so nothing arrives unless Poll runs as frames advance. Flags link the
 * calls: a load's answer sets what a show uses up, and a sign-in's answer opens the player and
 * leaderboard calls.
 */
#include "platform/sim/sim_platform.h"

#include <algorithm>

#include "engine/world.h"

using nlohmann::json;

SimPlatform::SimPlatform(const std::string& profile) { SetProfile(profile); }

// Loaded adverts, the sign-in and queued answers survive a switch of profile, so the queries test
// the profile flag together with the state.
void SimPlatform::SetProfile(const std::string& profile) {
  const bool android = profile == "android", ios = profile == "ios";
  adverts_ = android || ios;
  playGames_ = review_ = android;
  tracking_ = ios;
}

bool SimPlatform::Note(const char* call, bool available) {
  record.calls.push_back(call);
  return available;
}

// A delay of 3 asked for at frame 100 is due at 103. The clamp counts a negative delay as 0
// instead of letting it wrap in the unsigned sum.
void SimPlatform::Later(int frames, std::function<void()> run) {
  pending_.push_back({world().frame + uint64_t(std::max(frames, 0)), std::move(run)});
}

// The fields are fixed at the call, so later changes to the script do not alter an answer already
// queued. The world is looked up only when the answer falls due.
void SimPlatform::Answer(const std::string& type, json fields, int extraFrames) {
  fields["type"] = type;
  Later(script.delayFrames + extraFrames, [fields = std::move(fields)] { world().postAsync(fields); });
}

void SimPlatform::Poll() {
  const uint64_t now = world().frame;
  // Due calls leave pending_ before any of them runs, so one that queues another answer does not
  // disturb the list being walked; that answer waits for a later Poll, even with a delay of 0.
  std::vector<Pending> due;
  // stable: answers keep the order of their calls
  auto split = std::stable_partition(pending_.begin(), pending_.end(), [now](const Pending& p) { return p.due > now; });
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  // Matters when one Poll finds several due frames: calls queued for 105 and then 103 run as 103,
  // 105.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  for (Pending& p : due) p.run();
}

// ---- Analytics and the tracking question ----

void SimPlatform::Analytics_Start(const std::string&, const std::string&) {
  Note("Analytics_Start", true);
  record.analyticsStarted = true;
}

void SimPlatform::Analytics_ErrorEvent(int severity, const std::string& text) {
  if (record.analyticsStarted) record.analyticsErrors.emplace_back(severity, text);
}

bool SimPlatform::AppTracking_IsAvailable() { return tracking_; }
int SimPlatform::AppTracking_Status() { return tracking_ ? script.trackingStatus : -1; }
void SimPlatform::AppTracking_Request() {
  if (Note("AppTracking_Request", tracking_)) script.trackingStatus = 3;  // the player answered
}

// ---- Adverts ----

void SimPlatform::AdMob_Initialize() {
  if (Note("AdMob_Initialize", adverts_)) Answer("AdMob_OnInitialized");
}

void SimPlatform::AdMob_Consent_RequestInfoUpdate(int) {
  if (!Note("AdMob_Consent_RequestInfoUpdate", adverts_)) return;
  if (script.consentInfoFails) {
    Answer("AdMob_Consent_OnRequestInfoUpdateFailed", {{"errorMessage", "Consent information unavailable."}});
  } else {
    Answer("AdMob_Consent_OnRequestInfoUpdated");
  }
}

int SimPlatform::AdMob_Consent_GetStatus() { return adverts_ ? script.consentStatus : 0; }

void SimPlatform::AdMob_Consent_Load() {
  if (!Note("AdMob_Consent_Load", adverts_)) return;
  if (script.consentLoadFails) {
    Answer("AdMob_Consent_OnLoadFailed", {{"errorMessage", "The consent form could not be loaded."}});
  } else {
    Answer("AdMob_Consent_OnLoaded");
  }
}

void SimPlatform::AdMob_Consent_Show() {
  if (!Note("AdMob_Consent_Show", adverts_)) return;
  if (script.consentShowFails) {
    Answer("AdMob_Consent_OnShowFailed", {{"errorMessage", "The consent form could not be shown."}});
  } else {
    // Written into the script itself, frames before the OnShown event; a failed show leaves the
    // status as it was.
    script.consentStatus = 3;  // obtained
    Answer("AdMob_Consent_OnShown");
  }
}

void SimPlatform::AdMob_NonPersonalizedAds_Set(bool on) {
  if (Note("AdMob_NonPersonalizedAds_Set", adverts_)) record.nonPersonalized = on;
}

namespace {
const json kNoFill = {{"error", 3}, {"errorMessage", "No fill."}};
const json kNotReady = {{"errorMessage", "The ad is not ready."}};
}  // namespace

// `loaded` must be a flag of this object, because the queued call keeps a reference to it. Unlike
// Answer, this reads the outcome when the load falls due, so a change to adsFill during the delay
// counts, and a failed load clears a flag set by an earlier one.
void SimPlatform::LoadAdvert(const std::string& kind, bool& loaded) {
  record.calls.push_back("AdMob_" + kind + "_Load");
  if (!adverts_) return;
  Later(script.delayFrames, [this, kind, &loaded] {
    loaded = script.adsFill;
    json e = script.adsFill ? json::object() : kNoFill;
    e["type"] = "AdMob_" + kind + (script.adsFill ? "_OnLoaded" : "_OnLoadFailed");
    world().postAsync(e);
  });
}

void SimPlatform::AdMob_Interstitial_Load() { LoadAdvert("Interstitial", interstitialLoaded_); }

// The attempt uses up the advert even when the script makes the show fail, so the next show needs
// a new load. False comes with no event at all on a profile without adverts.
bool SimPlatform::ShowAdvert(const std::string& kind, bool& loaded) {
  record.calls.push_back("AdMob_" + kind + "_Show");
  if (!adverts_) return false;
  const bool shown = loaded && !script.showFails;
  loaded = false;
  if (!shown) {
    Answer("AdMob_" + kind + "_OnShowFailed", kNotReady);
    return false;
  }
  record.shown++;
  Answer("AdMob_" + kind + "_OnFullyShown");
  return true;
}

bool SimPlatform::AdMob_Interstitial_IsLoaded() { return adverts_ && interstitialLoaded_; }

void SimPlatform::AdMob_Interstitial_Show() {
  if (ShowAdvert("Interstitial", interstitialLoaded_))
    Answer("AdMob_Interstitial_OnDismissed", json::object(), script.videoFrames);
}

void SimPlatform::AdMob_RewardedVideo_Load() { LoadAdvert("RewardedVideo", rewardedLoaded_); }

bool SimPlatform::AdMob_RewardedVideo_IsLoaded() { return adverts_ && rewardedLoaded_; }

void SimPlatform::AdMob_RewardedVideo_Show() {
  if (!ShowAdvert("RewardedVideo", rewardedLoaded_)) return;
  // With the default script the reward comes 3 + 30 = 33 frames after the call and the dismissal
  // at 34; the extra frame keeps the reward first.
  if (script.watchToEnd) {
    Answer("AdMob_RewardedVideo_OnReward", json::object(), script.videoFrames);
    if (script.duplicateReward) Answer("AdMob_RewardedVideo_OnReward", json::object(), script.videoFrames);
  }
  Answer("AdMob_RewardedVideo_OnDismissed", json::object(), script.videoFrames + 1);
}

void SimPlatform::AdMob_RewardedInterstitial_Load() { LoadAdvert("RewardedInterstitial", rewardedInterstitialLoaded_); }

// ---- Google Play Games ----

void SimPlatform::GooglePlayServices_SignIn() {
  if (!Note("GooglePlayServices_SignIn", playGames_)) return;
  // The call can succeed and still leave the player signed out. Both results are settled now, but
  // signedIn_ changes just before the event is posted, so flag and event agree.
  const bool success = script.signInSucceeds, in = success && script.authenticated;
  Later(script.delayFrames, [this, success, in] {
    signedIn_ = in;
    world().postAsync({{"type", "GooglePlayServices_SignIn"}, {"success", success}, {"isAuthenticated", in}});
  });
}

bool SimPlatform::GooglePlayServices_IsAuthenticated() { return playGames_ && signedIn_; }

void SimPlatform::GooglePlayServices_Player_CurrentID() {
  if (!Note("GooglePlayServices_Player_CurrentID", playGames_)) return;
  // Judged at the call, not at delivery: asking while the first sign-in's answer is still queued
  // gets success false.
  if (signedIn_ && script.playerIdSucceeds) {
    Answer("GooglePlayServices_Player_CurrentID", {{"success", true}, {"playerID", script.playerId}});
  } else {
    Answer("GooglePlayServices_Player_CurrentID", {{"success", false}});
  }
}

void SimPlatform::GooglePlayServices_Leaderboard_LoadPlayerCenteredScores(const std::string&, int, int, int count,
                                                                          bool) {
  if (!Note("GooglePlayServices_Leaderboard_LoadPlayerCenteredScores", playGames_)) return;
  if (!signedIn_ || !script.scoresSucceed) {
    Answer("GooglePlayServices_Leaderboard_LoadPlayerCenteredScores", {{"success", false}});
    return;
  }
  std::string data = script.scoresData;
  if (data.empty()) {
    // The player's entry with its neighbours; each holder is JSON text, as the service sends it.
    json entries = json::array();
    // Rank 12 with count 5 gives ranks 10 to 14; rank 1 with count 5 gives 1 to 5, the player no
    // longer in the middle. A count below 1 is taken as 1.
    const int first = std::max(1, script.rank - std::max(count, 1) / 2);
    for (int r = first; r < first + std::max(count, 1); r++) {
      const json holder = {{"playerId", r == script.rank ? script.playerId : "g0000000" + std::to_string(r)},
                           {"displayName", "Pilot " + std::to_string(r)}};
      entries.push_back({{"rank", r}, {"score", 20000 - 100 * r}, {"scoreHolder", holder.dump()}});
    }
    data = entries.dump();
  }
  Answer("GooglePlayServices_Leaderboard_LoadPlayerCenteredScores", {{"success", true}, {"data", data}});
}

void SimPlatform::GooglePlayServices_Leaderboard_SubmitScore(const std::string& leaderboardId, double score,
                                                             const std::string&) {
  if (!Note("GooglePlayServices_Leaderboard_SubmitScore", playGames_)) return;
  // While signed out the score is not recorded, though the call is, and the event still comes with
  // success false.
  if (signedIn_) record.submissions.emplace_back(leaderboardId, score);
  Answer("GooglePlayServices_Leaderboard_SubmitScore", {{"success", signedIn_}});
}

void SimPlatform::GooglePlayServices_Leaderboard_ShowAll() {
  Note("GooglePlayServices_Leaderboard_ShowAll", playGames_);
}

void SimPlatform::GooglePlayServices_Achievements_Show() { Note("GooglePlayServices_Achievements_Show", playGames_); }

void SimPlatform::GooglePlayServices_Achievements_Increment(const std::string& achievementId, int steps) {
  if (Note("GooglePlayServices_Achievements_Increment", playGames_) && signedIn_)
    record.increments.emplace_back(achievementId, steps);
}

void SimPlatform::Android_review() { Note("Android_review", review_); }
