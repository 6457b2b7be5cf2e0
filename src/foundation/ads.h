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
void GooglePlayServices_SignIn();
// Config's handler of the platform's asynchronous results.
void ConfigPlatformEvent(const AsyncEvent& event);
