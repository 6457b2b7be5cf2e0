/*
 * Drives ads, consent, analytics, sign-in and leaderboard scores through requests whose answers
 * come back as platform events. AdsInit starts the chain; after that ConfigPlatformEvent looks up
 * each event's type in a handler table, and the handler makes the next request. Initialization
 * leads to consent and then to loading ads, while sign-in leads to the player's ID, then the
 * scores, then the rank. A rewarded ad's purpose waits in Config from AdsShowRewarded until the
 * reward event takes it and pays it out.
 */
#include "foundation/ads.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <map>

#include "engine/json_parse.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/achievements.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/items/shops.h"

namespace {

using nlohmann::json;

PlatformServices& Services() { return *world().platform; }

// A key of the analytics service: `digits` hexadecimal digits.
bool IsHexKey(const std::string& key, size_t digits) {
  if (key.size() != digits) return false;
  // The cast matters because isxdigit is undefined for a negative char, which a non-ASCII byte can
  // be.
  for (char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Starts analytics with the build's keys for the system; the keys themselves never reach the log.
void AnalyticsStart(const char* system, const char* gameKeyName, const char* secretKeyName) {
  const std::string gameKey = ServiceSetting(gameKeyName), secretKey = ServiceSetting(secretKeyName);
  // Both keys must pass; with one bad, neither is used, and the log gives only the names of the
  // settings.
  if (!IsHexKey(gameKey, 32) || !IsHexKey(secretKey, 40)) {
    Log(std::string("Analytics: no valid ") + system + " keys (" + gameKeyName + ", " + secretKeyName +
        "); analytics stays off");
    return;
  }
  Services().Analytics_Start(gameKey, secretKey);
}

// Missing, non-boolean and false all read as false. The type is tested first because get<bool>
// throws on another type.
bool Flag(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_boolean() && it->get<bool>();
}

// A stored value that is not a number counts as 0, so the mixer is handed a number either way.
double SoundSetting() {
  const json v = CfgGet("sound", 0);
  return v.is_number() ? v.get<double>() : 0;
}

// The scores arrive later, as the event that PlayerCenteredScores handles. The reload is forced
// after a score submission, but not for the first load after the player's ID is known.
void LoadScores(bool forceReload) {
  Services().GooglePlayServices_Leaderboard_LoadPlayerCenteredScores(GpsLeaderboardId(), 2, 0, 3, forceReload);
}

std::string IntentText(const std::optional<AdIntent>& intent) {
  if (!intent) return "undefined";
  return LogText(json{{"type", intent->type}, {"value", intent->value}});
}

// The player-centred scores: "data" is JSON text of a list of entries whose "scoreHolder" is JSON text.
// Text from outside is parsed defensively: anything malformed is logged and left out.
void PlayerCenteredScores(const json& e) {
  if (!Flag(e, "success")) return;
  auto data = e.find("data");
  if (data == e.end() || !data->is_string()) {
    Log("Leaderboard scores ignored: \"data\" is not text");
    return;
  }
  // Text that fails to parse becomes JSON null, so the one array test below covers both broken
  // text and a wrong type.
  const json entries = JsonParse(data->get<std::string>()).value_or(nullptr);
  if (!entries.is_array()) {
    Log("Leaderboard scores ignored: \"data\" is not a JSON list");
    return;
  }
  Config& cfg = the<Config>();
  for (const json& entry : entries) {
    if (!entry.is_object() || !entry.contains("scoreHolder")) continue;
    json holder = entry["scoreHolder"];
    // The holder is JSON inside JSON and needs a second parse; one that is already an object is
    // used as it is.
    if (holder.is_string()) holder = JsonParse(holder.get<std::string>()).value_or(nullptr);
    if (!holder.is_object()) {
      Log("Leaderboard entry skipped: its \"scoreHolder\" is not a JSON object");
      continue;
    }
    auto id = holder.find("playerId");
    // Other players' entries are passed over without a log line, as is every entry while the
    // player's own ID is unknown.
    if (!cfg.gpsId || id == holder.end() || !id->is_string() || id->get<std::string>() != *cfg.gpsId) continue;
    Log(entry);
    auto rank = entry.find("rank");
    const double r = rank != entry.end() && rank->is_number() ? rank->get<double>() : 0;
    // A missing or non-numeric rank has become 0 and fails here, as does 2.5. Whatever passes is
    // whole and at most 1e9, so it fits an int exactly.
    if (!(r >= 1 && r <= 1e9 && r == std::floor(r))) {
      Log("Leaderboard entry skipped: its \"rank\" is not a positive whole number");
      continue;
    }
    GpsRankUpdate(to_int(r));
  }
}

// Serves both rewarded formats. The loops are restored here and again when a rewarded video is
// dismissed, so the sound returns even if it is closed without a reward.
void RewardedReward() {
  MixerRestoreLoops(SoundSetting());
  Config& cfg = the<Config>();
  // A copy, because the reset below empties the original before AdsReward reads it. With nothing
  // pending, AdsReward still runs but pays nothing.
  const std::optional<AdIntent> intent = cfg.adIntent;
  // Paid once: a repeated reward event finds nothing pending.
  cfg.adIntent.reset();
  AdsReward(intent);
}

// Each consent step that fails ends here. The non-personalized setting goes in before the loads,
// so that it is in place when they are requested.
void ConsentFailed() {
  Services().AdMob_NonPersonalizedAds_Set(true);
  AdsReload();
}

using Handler = std::function<void(const json&)>;

// Built once, on the first call. The handlers capture nothing and call Services() each time, so
// they follow the world's platform pointer when it changes.
const std::map<std::string, Handler>& Handlers() {
  static const std::map<std::string, Handler> kHandlers = {
      {"AdMob_OnInitialized", [](const json&) { Services().AdMob_Consent_RequestInfoUpdate(3); }},
      {"AdMob_Consent_OnRequestInfoUpdated",
       [](const json&) {
         // Status 2 alone takes the path of loading the form, showing it and then loading ads; any
         // other status goes straight to the ads.
         if (Services().AdMob_Consent_GetStatus() == 2) {
           Services().AdMob_Consent_Load();
         } else {
           AdsReload();
         }
       }},
      {"AdMob_Consent_OnRequestInfoUpdateFailed", [](const json&) { ConsentFailed(); }},
      {"AdMob_Consent_OnLoaded", [](const json&) { Services().AdMob_Consent_Show(); }},
      {"AdMob_Consent_OnLoadFailed", [](const json&) { ConsentFailed(); }},
      {"AdMob_Consent_OnShown", [](const json&) { AdsReload(); }},
      {"AdMob_Consent_OnShowFailed", [](const json&) { ConsentFailed(); }},
      {"AdMob_RewardedVideo_OnLoadFailed",
       [](const json& e) {
         // The keys are checked first because operator[] on a const json must not be given a
         // missing key.
         Log("Rewarded video failed to load: " + (e.contains("error") ? LogText(e["error"]) : std::string("?")) + " " +
             (e.contains("errorMessage") ? LogText(e["errorMessage"]) : std::string()));
         // Tried again a little later, rather than going without rewarded videos for the session.
         the<Config>().alarm[kAdsRetryAlarm] = kAdsRetryFrames;
       }},
      {"AdMob_RewardedVideo_OnFullyShown", [](const json&) { MixerSilenceLoops(); }},
      {"AdMob_RewardedVideo_OnReward", [](const json&) { RewardedReward(); }},
      {"AdMob_RewardedInterstitial_OnReward", [](const json&) { RewardedReward(); }},
      {"AdMob_Interstitial_OnShowFailed", [](const json&) { Services().AdMob_Interstitial_Load(); }},
      {"AdMob_Interstitial_OnDismissed", [](const json&) { Services().AdMob_Interstitial_Load(); }},
      {"AdMob_RewardedInterstitial_OnShowFailed", [](const json&) { Services().AdMob_RewardedInterstitial_Load(); }},
      {"AdMob_RewardedInterstitial_OnDismissed", [](const json&) { Services().AdMob_RewardedInterstitial_Load(); }},
      {"AdMob_RewardedVideo_OnDismissed",
       [](const json&) {
         MixerRestoreLoops(SoundSetting());
         // A rewarded video can be shown only once, so the next one is requested as soon as this
         // one closes.
         Services().AdMob_RewardedVideo_Load();
       }},
      {"AdMob_RewardedVideo_OnShowFailed",
       [](const json&) {
         MixerRestoreLoops(SoundSetting());
         Services().AdMob_RewardedVideo_Load();
       }},
      {"GooglePlayServices_SignIn",
       [](const json& e) {
         // Two separate flags: "success" says the request went through, "isAuthenticated" whether
         // the player is signed in.
         if (!Flag(e, "success")) return;
         if (Flag(e, "isAuthenticated")) {
           Log("GooglePlayServices Authenticated");
           Services().GooglePlayServices_Player_CurrentID();
         } else {
           Log("GooglePlayServices FAILED");
         }
       }},
      {"GooglePlayServices_Player_CurrentID",
       [](const json& e) {
         auto id = e.find("playerID");
         if (!Flag(e, "success") || id == e.end() || !id->is_string() || id->get<std::string>().empty()) {
           Log("Failed to get current player ID");
           return;
         }
         // Stored before the scores are requested, since PlayerCenteredScores finds the player's
         // entry by comparing with it.
         the<Config>().gpsId = id->get<std::string>();
         LoadScores(false);
       }},
      {"GooglePlayServices_Leaderboard_SubmitScore", [](const json&) { LoadScores(true); }},
      {"GooglePlayServices_Leaderboard_LoadPlayerCenteredScores", PlayerCenteredScores},
  };
  return kHandlers;
}

}  // namespace

// No ad is loaded here: AdMob's initialized event starts the consent steps, and those end in
// AdsReload. Analytics keys that are refused do not hold up AdMob. Systems other than Android and
// iOS start nothing.
void AdsInit() {
  PlatformServices& p = Services();
  switch (os_type()) {
    case OsType::Android:
      AnalyticsStart("android", "SKYSHAFT_ANALYTICS_GAME_KEY_ANDROID", "SKYSHAFT_ANALYTICS_SECRET_KEY_ANDROID");
      p.AdMob_Initialize();
      break;
    case OsType::Ios:
      // The tracking question comes first, asked only while it has not been answered.
      if (p.AppTracking_IsAvailable() && p.AppTracking_Status() == 0) p.AppTracking_Request();
      AnalyticsStart("ios", "SKYSHAFT_ANALYTICS_GAME_KEY_IOS", "SKYSHAFT_ANALYTICS_SECRET_KEY_IOS");
      p.AdMob_Initialize();
      break;
    default: break;
  }
}

void AdsReload() {
  PlatformServices& p = Services();
  p.AdMob_Interstitial_Load();
  p.AdMob_RewardedVideo_Load();
  p.AdMob_RewardedInterstitial_Load();
}

// Requests the rewarded video alone. If this load fails too, its event sets the retry alarm again.
void AdsRetryRewarded() { Services().AdMob_RewardedVideo_Load(); }

bool AdsShowRewarded(const AdIntent& intent) {
  // Recorded before the availability test, so the intent stays pending even when false is
  // returned, and AdsReward() can still read it. A later call replaces it.
  the<Config>().adIntent = intent;
  if (!Services().AdMob_RewardedVideo_IsLoaded()) return false;
  // Counts videos shown, whether or not a reward follows.
  StatInc(STAT_ADS);
  Services().AdMob_RewardedVideo_Show();
  return true;
}

// Pays according to the intent's type. An absent intent or an unknown type pays nothing, yet the
// thank-you state at the end is set on every live Adtm regardless.
void AdsReward(const std::optional<AdIntent>& intent) {
  Log("REWARD: " + IntentText(intent));
  if (intent) {
    const json& value = intent->value;
    if (intent->type == "adItemUnlock") {
      if (value.is_string()) {
        ItemSetUnlocked(value.get<std::string>());
      } else {
        Log("REWARD: the item to unlock is not named");
      }
    } else if (intent->type == "adSpecial") {
      world().with<Shop>([](Shop& shop) {
        // The game may have moved on since the ad was offered, so the player must still be in the
        // shop's zone and the item's handle must still name a live instance.
        if (shop.playerInZone && world().exists(shop.specialItem)) SpecialItemPurchase(shop, shop.specialItem);
      });
    } else if (intent->type == "adGems") {
      // The type test comes first because get<double> throws on text or null; a bad value is
      // logged and the gems stay unchanged.
      if (value.is_number() && std::isfinite(value.get<double>())) {
        StatChange(STAT_GEMS, value.get<double>());
      } else {
        Log("REWARD: the number of gems is not a number");
      }
    }
  }
  world().with<Adtm>([](Adtm& screen) {
    screen.showThanks = true;
    screen.destroyIn = 120;
  });
}

// Leaves the intent pending, unlike RewardedReward, so calling this twice pays twice.
void AdsReward() { AdsReward(the<Config>().adIntent); }

void AdsShowPopup() {
  if (Services().AdMob_Interstitial_IsLoaded()) {
    Services().AdMob_Interstitial_Show();
  } else {
    // No popup appears this time; the load prepares one for a later call.
    Services().AdMob_Interstitial_Load();
  }
}

bool AdsRewardedIsAvailable() { return Services().AdMob_RewardedVideo_IsLoaded(); }

void AnalyticsErrorEvent(int severity, const std::string& text) { Services().Analytics_ErrorEvent(severity, text); }

void GooglePlayServices_SignIn() { Services().GooglePlayServices_SignIn(); }

// Entry point for platform events. The type is logged before the look-up, so an event without a
// handler still leaves a trace and is otherwise ignored.
void ConfigPlatformEvent(const json& event) {
  auto type = event.is_object() ? event.find("type") : event.end();
  if (!event.is_object() || type == event.end() || !type->is_string()) {
    Log("Platform event ignored: it has no \"type\"");
    return;
  }
  const std::string t = type->get<std::string>();
  Log("Social Type: " + t);
  // On iOS the type of every event, and its error message if it has one, also goes to analytics as
  // an error event of severity 1, ahead of the handler.
  if (os_type() == OsType::Ios) {
    AnalyticsErrorEvent(1, "Type: " + t);
    if (event.contains("errorMessage")) AnalyticsErrorEvent(1, LogText(event["errorMessage"]));
  }
  auto handler = Handlers().find(t);
  if (handler != Handlers().end()) handler->second(event);
}
