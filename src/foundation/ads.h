#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/instance.h"

// What a rewarded advert pays for: "adItemUnlock" (value: the item's identifier), "adSpecial" (the
// special restock of the shop whose zone the player is in), "adGems" (value: that many gems).
struct AdIntent {
  std::string type;
  nlohmann::json value = 0;
};

// A failed rewarded-video load is tried again after this many frames, on this alarm of Config.
inline constexpr int kAdsRetryAlarm = 0;
inline constexpr int kAdsRetryFrames = 300;

// Start-up: analytics and the advert extension, on phones only.
void AdsInit();
// Loads an interstitial, a rewarded video and a rewarded interstitial.
void AdsReload();
// Makes `intent` the pending one; shows a rewarded video when one is loaded and answers whether it did.
bool AdsShowRewarded(const AdIntent& intent);
// Pays an intent (nothing for none), then every advert screen thanks the player and goes.
void AdsReward(const std::optional<AdIntent>& intent);
void AdsReward();  // the pending intent
// The interstitial when one is loaded, otherwise a request to load one.
void AdsShowPopup();
bool AdsRewardedIsAvailable();
// Config's alarm: the rewarded video is loaded again after a failed load.
void AdsRetryRewarded();

// Sends an error event to the analytics service (severity 1 or 5).
void AnalyticsErrorEvent(int severity, const std::string& text);
void GooglePlayServices_SignIn();
// Config's handler of the platform's asynchronous results.
void ConfigPlatformEvent(const nlohmann::json& event);
