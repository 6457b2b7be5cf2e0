#include "foundation/ads.h"

#include "foundation/files.h"

// Scaffold: the adverts, analytics and platform events arrive with the issue "Sound mixer with synthesised
// sounds; adverts, sign-in, achievements and analytics".
void AdsInit() {}
void AnalyticsErrorEvent(int, const std::string&) {}
void GooglePlayServices_SignIn() {}
void ConfigPlatformEvent(const AsyncEvent& event) {
  if (event.contains("type")) Log("Social Type: " + LogText(event["type"]));
}
