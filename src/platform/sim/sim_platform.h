#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform_services.h"

// The platform services as this machine simulates them: each call is answered, a few frames later,
// with the asynchronous events the real services send, from a small scriptable state. Which services
// exist follows the OS profile: adverts on phones, Google Play Games and the review on Android, the
// tracking question on iOS, analytics everywhere.
class SimPlatform final : public PlatformServices {
 public:
  // What the simulated services answer. Change it before or during a run.
  struct Script {
    int delayFrames = 3;       // frames between a call and its answer
    int videoFrames = 30;      // a rewarded video's length, from shown to reward
    bool adsFill = true;       // a load finds an advert
    bool showFails = false;    // a loaded advert fails to show
    bool watchToEnd = true;    // the player watches a rewarded video to its reward
    bool duplicateReward = false;  // the reward event comes twice, as some networks send it
    int consentStatus = 1;     // 2: consent is required, the form is shown
    bool consentInfoFails = false, consentLoadFails = false, consentShowFails = false;
    bool signInSucceeds = true;  // the sign-in call succeeds
    bool authenticated = true;   // ... and the player is signed in
    bool playerIdSucceeds = true;
    std::string playerId = "g07911450023";
    int rank = 12;               // the player's place on the leaderboard
    bool scoresSucceed = true;
    std::string scoresData;      // when not empty, sent as the scores event's "data" as it is
    int trackingStatus = 0;      // iOS: 0 not yet asked
  };

  // Records of what the game asked for.
  struct Record {
    std::vector<std::string> calls;  // operation names, in order
    bool analyticsStarted = false;
    std::vector<std::pair<int, std::string>> analyticsErrors;  // severity, text
    bool nonPersonalized = false;
    std::vector<std::pair<std::string, int>> increments;  // achievement id, steps
    std::vector<std::pair<std::string, double>> submissions;  // leaderboard id, score
    int shown = 0;  // adverts shown
  };

  // "desktop", "android" or "ios"; anything else counts as desktop.
  explicit SimPlatform(const std::string& profile = "desktop");
  void SetProfile(const std::string& profile);

  Script script;
  Record record;

  // Answers that are due are posted to the current world.
  void Poll() override;

  void Analytics_Start(const std::string& gameKey, const std::string& secretKey) override;
  void Analytics_ErrorEvent(int severity, const std::string& text) override;
  bool AppTracking_IsAvailable() override;
  int AppTracking_Status() override;
  void AppTracking_Request() override;

  void AdMob_Initialize() override;
  void AdMob_Consent_RequestInfoUpdate(int mode) override;
  int AdMob_Consent_GetStatus() override;
  void AdMob_Consent_Load() override;
  void AdMob_Consent_Show() override;
  void AdMob_NonPersonalizedAds_Set(bool on) override;
  void AdMob_Interstitial_Load() override;
  bool AdMob_Interstitial_IsLoaded() override;
  void AdMob_Interstitial_Show() override;
  void AdMob_RewardedVideo_Load() override;
  bool AdMob_RewardedVideo_IsLoaded() override;
  void AdMob_RewardedVideo_Show() override;
  void AdMob_RewardedInterstitial_Load() override;

  void GooglePlayServices_SignIn() override;
  bool GooglePlayServices_IsAuthenticated() override;
  void GooglePlayServices_Player_CurrentID() override;
  void GooglePlayServices_Leaderboard_LoadPlayerCenteredScores(const std::string& leaderboardId, int span,
                                                               int collection, int count, bool forceReload) override;
  void GooglePlayServices_Leaderboard_SubmitScore(const std::string& leaderboardId, double score,
                                                  const std::string& tag) override;
  void GooglePlayServices_Leaderboard_ShowAll() override;
  void GooglePlayServices_Achievements_Show() override;
  void GooglePlayServices_Achievements_Increment(const std::string& achievementId, int steps) override;

  void Android_review() override;

  // Whether a service exists on the profile.
  bool hasAdverts() const { return adverts_; }
  bool hasPlayGames() const { return playGames_; }

 private:
  struct Pending {
    uint64_t due;
    std::function<void()> run;
  };
  // Runs `run` when `frames` more frames have begun.
  void Later(int frames, std::function<void()> run);
  // Posts the event ("type" plus `fields`) after the script's delay.
  void Answer(const std::string& type, nlohmann::json fields = nlohmann::json::object(), int extraFrames = 0);
  // Records the call; answers whether the service exists on this profile.
  bool Note(const char* call, bool available);
  // An advert of the kind ("Interstitial" ...) is loaded, or not for want of one, a little later.
  void LoadAdvert(const std::string& kind, bool& loaded);
  // Shows a loaded advert of the kind; false, with its show-failed answer, when none is loaded or it fails.
  bool ShowAdvert(const std::string& kind, bool& loaded);

  bool adverts_ = false, playGames_ = false, review_ = false, tracking_ = false;
  bool interstitialLoaded_ = false, rewardedLoaded_ = false, rewardedInterstitialLoaded_ = false;
  bool signedIn_ = false;
  std::vector<Pending> pending_;
};
