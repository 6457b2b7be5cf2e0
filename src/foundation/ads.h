#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/instance.h"

// What a rewarded advert pays for: "adItemUnlock" (value: the item's identifier), "adSpecial", "adGems".
struct AdIntent {
  std::string type;
  nlohmann::json value = 0;
};

void AdsInit();
// Sends an error event to the analytics service (severity 1 or 5).
void AnalyticsErrorEvent(int severity, const std::string& text);
void GooglePlayServices_SignIn();
// Config's handler of the platform's asynchronous results.
void ConfigPlatformEvent(const AsyncEvent& event);
