#pragma once
#include <string>

// The platform's services, reached as engine extensions: adverts, Google Play Games, the in-app
// review, analytics and the iOS tracking question. Results that take time arrive later as
// asynchronous events (World::postAsync) with a "type" and the keys each service fills in. This base
// is what a system without the services has: every call answers "not available" and nothing arrives.
class PlatformServices {
 public:
  virtual ~PlatformServices() = default;

  // Called at the start of every frame, before the asynchronous events are delivered.
  virtual void Poll() {}

  // Analytics. Events sent before the start are dropped.
  virtual void Analytics_Start(const std::string& /*gameKey*/, const std::string& /*secretKey*/) {}
  virtual void Analytics_ErrorEvent(int /*severity*/, const std::string& /*text*/) {}

  // iOS's tracking question, asked before analytics starts: whether it can be asked, its status
  // (0: not yet asked) and the request.
  virtual bool AppTracking_IsAvailable() { return false; }
  virtual int AppTracking_Status() { return -1; }
  virtual void AppTracking_Request() {}

  // The advert extension.
  virtual void AdMob_Initialize() {}
  virtual void AdMob_Consent_RequestInfoUpdate(int /*mode*/) {}
  virtual int AdMob_Consent_GetStatus() { return 0; }  // 2: consent is required
  virtual void AdMob_Consent_Load() {}
  virtual void AdMob_Consent_Show() {}
  virtual void AdMob_NonPersonalizedAds_Set(bool /*on*/) {}
  virtual void AdMob_Interstitial_Load() {}
  virtual bool AdMob_Interstitial_IsLoaded() { return false; }
  virtual void AdMob_Interstitial_Show() {}
  virtual void AdMob_RewardedVideo_Load() {}
  virtual bool AdMob_RewardedVideo_IsLoaded() { return false; }
  virtual void AdMob_RewardedVideo_Show() {}
  virtual void AdMob_RewardedInterstitial_Load() {}

  // Google Play Games.
  virtual void GooglePlayServices_SignIn() {}
  virtual bool GooglePlayServices_IsAuthenticated() { return false; }
  virtual void GooglePlayServices_Player_CurrentID() {}
  // Time span 2 is all time, collection 0 the public one.
  virtual void GooglePlayServices_Leaderboard_LoadPlayerCenteredScores(const std::string& /*leaderboardId*/,
                                                                       int /*span*/, int /*collection*/,
                                                                       int /*count*/, bool /*forceReload*/) {}
  virtual void GooglePlayServices_Leaderboard_SubmitScore(const std::string& /*leaderboardId*/, double /*score*/,
                                                          const std::string& /*tag*/) {}
  virtual void GooglePlayServices_Leaderboard_ShowAll() {}
  virtual void GooglePlayServices_Achievements_Show() {}
  virtual void GooglePlayServices_Achievements_Increment(const std::string& /*achievementId*/, int /*steps*/) {}

  // The in-app review prompt on Android; its outcome is not reported.
  virtual void Android_review() {}
};
