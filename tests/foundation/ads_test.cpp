/*
 * Plays the phone services (sign-in, leaderboard, consent, adverts, analytics) against a scripted
 * platform. A test sets in platform.script what shall succeed or fail, calls Start, and lets
 * frames pass so that the answers come back as async events, each leading to the next request. The
 * outcome is read from platform.record, the log, Config, the stats and the audio gains. Some tests
 * skip the chain and hand in events of their own through Event, or call AdsReward directly. Script
 * settings that concern start-up must be made before Start.
 */
#include "foundation/ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/achievements.h"
#include "foundation/config.h"
#include "foundation/mixer.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/items/shops.h"
#include "interface/score_widget.h"
#include "kind_table.h"
#include "support/world_fixture.h"

namespace {

using nlohmann::json;

constexpr const char* kGameKey = "0123456789abcdef0123456789abcdef";
// 40 hexadecimal digits, of which the first 32 equal kGameKey. A search of the log for kGameKey
// therefore finds this key too.
constexpr const char* kSecretKey = "0123456789abcdef0123456789abcdef01234567";
constexpr const char* kLeaderboard = "CgkI0123456789abEA";
// The fixture tells the two sorts apart by the word SECRET in the name, so a name added here needs
// it if it is to get the longer key.
constexpr const char* kKeyNames[] = {"SKYSHAFT_ANALYTICS_GAME_KEY_ANDROID", "SKYSHAFT_ANALYTICS_GAME_KEY_IOS",
                                     "SKYSHAFT_ANALYTICS_SECRET_KEY_ANDROID", "SKYSHAFT_ANALYTICS_SECRET_KEY_IOS"};

// The game on a simulated system, with the score counter (a kind of a later issue) registered, and the
// build's keys in the environment.
class PlatformTest : public GameTest {
 protected:
  PlatformTest() {
    for (const char* key : kKeyNames)
      setenv(key, std::string(key).find("SECRET") != std::string::npos ? kSecretKey : kGameKey, 1);
    setenv("SKYSHAFT_GPS_LEADERBOARD_ID", kLeaderboard, 1);
  }
  // Environment variables outlast the test object, so each one set in the constructor is removed.
  ~PlatformTest() override {
    for (const char* key : kKeyNames) unsetenv(key);
    unsetenv("SKYSHAFT_GPS_LEADERBOARD_ID");
  }
  // The order counts: start-up chooses its services by system, and tests create kinds such as
  // ScoreWidget and Adtm right after this returns.
  void Start(OsType os) {
    SetOsType(os);
    RegisterKinds(w.kinds);
    StartGameOnTitle();  // the services answer start-up while the title is up; no run's loop plays
  }
  // Counts exact names over the whole record, start-up included. Tests interested in a later call
  // take the count beforehand and compare.
  int Calls(const std::string& name) const {
    return int(std::count(platform.record.calls.begin(), platform.record.calls.end(), name));
  }
  // rfind from position 0 can match only at the very start of the line. It serves for lines whose
  // ending the test does not fix.
  bool LoggedStarting(const std::string& prefix) const {
    return std::any_of(log().begin(), log().end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  // Enough frames for start-up's chain of answers (initialise, consent, loads), each a few frames late.
  void Settle() { RunFrames(8 * platform.script.delayFrames); }
  // Reads the gain some time after the current frame, 100 ms unless told otherwise, so a change
  // that is still under way at the frame itself is seen further along.
  double GainLater(int sound, double ms = 100) const {
    return audio.GainAt(sound, RecordingAudio::FrameMs(w.frame) + ms);
  }
  // Posted events are delivered at the start of the next frame, so the handlers have run once this
  // returns.
  void Event(const json& e) {
    w.postAsync(e);
    RunFrames(1);
  }
};

TEST_F(PlatformTest, AndroidSignInLeadsToThePlayerIdAndTheRank) {
  Start(OsType::Android);
  // Held as a handle and looked up again after the frames, rather than trusting a pointer across
  // them.
  const Handle early = w.create<ScoreWidget>(0, 0)->handle();
  Settle();
  EXPECT_TRUE(Logged("Social Type: GooglePlayServices_SignIn"));
  EXPECT_TRUE(Logged("GooglePlayServices Authenticated"));
  // Fatal, since the next line reads through the optional. The links follow one another: sign-in,
  // the player id, then the scores around that player, which carry the rank.
  ASSERT_TRUE(the<Config>().gpsId.has_value());
  EXPECT_EQ(*the<Config>().gpsId, platform.script.playerId);
  EXPECT_EQ(the<Config>().gpsRank, platform.script.rank);
  EXPECT_EQ(w.get<ScoreWidget>(early)->scoreRank, platform.script.rank);

  // A counter made after the answer shows no rank until the next one, which a score submission brings.
  ScoreWidget* late = w.create<ScoreWidget>(0, 0);
  EXPECT_EQ(late->scoreRank, 0);
  // Changed after the first answer, so a 3 can only come from a second load of the scores, the one
  // that follows the submission.
  platform.script.rank = 3;
  w.platform->GooglePlayServices_Leaderboard_SubmitScore(GpsLeaderboardId(), 4200, "gameover");
  Settle();
  EXPECT_EQ(late->scoreRank, 3);
  EXPECT_EQ(the<Config>().gpsRank, 3);
  EXPECT_EQ(platform.record.submissions, (std::vector<std::pair<std::string, double>>{{kLeaderboard, 4200}}));
}

struct SignInCase {
  const char* name;
  bool signInSucceeds, authenticated, playerIdSucceeds;
  const char* line;  // a line the log must hold, or ""
};

class SignInTest : public PlatformTest, public ::testing::WithParamInterface<SignInCase> {};

// Each case breaks a different link. Whichever it is, no id is stored, the rank stays 0 and the
// scores are not asked for.
TEST_P(SignInTest, AFailureEndsTheChainQuietly) {
  const SignInCase& c = GetParam();
  platform.script.signInSucceeds = c.signInSucceeds;
  platform.script.authenticated = c.authenticated;
  platform.script.playerIdSucceeds = c.playerIdSucceeds;
  Start(OsType::Android);
  Settle();
  // False for "", whose first character is the terminator, so a case without an expected line
  // skips the check.
  if (*c.line) {
    EXPECT_TRUE(Logged(c.line));
  }
  EXPECT_FALSE(the<Config>().gpsId.has_value());
  EXPECT_EQ(the<Config>().gpsRank, 0);
  EXPECT_EQ(Calls("GooglePlayServices_Leaderboard_LoadPlayerCenteredScores"), 0);
}

INSTANTIATE_TEST_SUITE_P(Chain, SignInTest,
                         ::testing::Values(SignInCase{"call_fails", false, false, true, ""},
                                           SignInCase{"not_signed_in", true, false, true, "GooglePlayServices FAILED"},
                                           SignInCase{"no_player_id", true, true, false,
                                                      "Failed to get current player ID"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, LeaderboardAnswersAreReadDefensively) {
  platform.script.signInSucceeds = false;  // the answers below are the only ones
  Start(OsType::Android);
  // Puts the list into the event as text, not as nested JSON. Together with the holder text made
  // in entry, a good answer has to be parsed twice before the player id can be compared.
  auto scores = [](const json& data) {
    return json{{"type", "GooglePlayServices_Leaderboard_LoadPlayerCenteredScores"}, {"success", true},
                {"data", data}};
  };
  auto entry = [](const std::string& player, const json& rank) {
    return json{{"rank", rank}, {"scoreHolder", json{{"playerId", player}}.dump()}};
  };
  // Before the player id is known, even the player's own entry is not taken.
  Event(scores(json::array({entry("me", 5)}).dump()));
  EXPECT_EQ(the<Config>().gpsRank, 0);
  // Set by hand, because the failed sign-in leaves it empty. From here on entries for "me" count
  // as the player's own.
  the<Config>().gpsId = "me";

  struct Case {
    const char* name;
    json event;
    int rank;  // the rank afterwards
    const char* line;
  };
  // The rows share one Config and depend on their order. The rank stays 0 through the bad answers,
  // becomes 9 and then 6 from the two good ones, and the last row shows that an unreadable list
  // leaves 6 in place.
  const std::vector<Case> cases = {
      {"other players only", scores(json::array({entry("a", 1), entry("b", 2)}).dump()), 0, ""},
      {"data is not JSON", scores("{\"rank\": "), 0, "Leaderboard scores ignored: \"data\" is not a JSON list"},
      {"data is not a list", scores("7"), 0, "Leaderboard scores ignored: \"data\" is not a JSON list"},
      {"data is not text", scores(json::array()), 0, "Leaderboard scores ignored: \"data\" is not text"},
      {"holder is not JSON",
       scores(json::array({json{{"rank", 4}, {"scoreHolder", "{oops"}}, 7, "x"}).dump()), 0,
       "Leaderboard entry skipped: its \"scoreHolder\" is not a JSON object"},
      {"rank is not a number", scores(json::array({entry("me", "first")}).dump()), 0,
       "Leaderboard entry skipped: its \"rank\" is not a positive whole number"},
      {"failed answer", {{"type", "GooglePlayServices_Leaderboard_LoadPlayerCenteredScores"}, {"success", false}}, 0,
       ""},
      {"own entry among others", scores(json::array({entry("a", 8), entry("me", 9), entry("b", 10)}).dump()), 9, ""},
      {"a holder already parsed", scores(json::array({json{{"rank", 6}, {"scoreHolder", {{"playerId", "me"}}}}}).dump()),
       6, ""},
      {"a later bad answer keeps the rank", scores("[{]"), 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two rows expect the very same line; without clearing, the second could pass on what the
    // first had logged.
    ClearLog();
    Event(c.event);
    EXPECT_EQ(the<Config>().gpsRank, c.rank);
    if (*c.line) {
      EXPECT_TRUE(Logged(c.line));
    }
  }
}

TEST_F(PlatformTest, ARewardedAdvertSilencesTheLoopsAndPaysOnce) {
  // The platform reports the reward twice for one video. The first report uses up the pending
  // intent, so the second finds none.
  platform.script.duplicateReward = true;
  Start(OsType::Android);
  w.create<Adtm>(0, 0);
  Settle();
  ASSERT_TRUE(AdsRewardedIsAvailable());
  SoundLoop(sound_jet_idle);
  RunFrames(1);
  // The level the loop must return to after the video. Fatal, because the zero expected later
  // would prove nothing if the loop were silent already.
  ASSERT_NEAR(GainLater(sound_jet_idle), 0.6, 1e-9);
  const double music = GainLater(sound_music);
  const double gems = Stat("gems");

  ASSERT_TRUE(AdsShowRewarded(AdIntent{"adGems", 15}));
  // Counted as soon as the video is accepted, before it appears on screen.
  EXPECT_EQ(Stat("ads"), 1);
  RunFrames(platform.script.delayFrames + 1);  // the video is on screen
  EXPECT_TRUE(Logged("Social Type: AdMob_RewardedVideo_OnFullyShown"));
  EXPECT_DOUBLE_EQ(GainLater(sound_jet_idle), 0);
  EXPECT_DOUBLE_EQ(GainLater(sound_music), music);  // the music goes on

  RunFrames(platform.script.videoFrames + 2);  // reward (twice) and dismissal
  EXPECT_EQ(std::count(log().begin(), log().end(), "Social Type: AdMob_RewardedVideo_OnReward"), 2);
  // 15 more and not 30: the second report logs "REWARD: undefined" and pays nothing.
  EXPECT_EQ(Stat("gems"), gems + 15);
  EXPECT_TRUE(Logged("REWARD: {\"type\":\"adGems\",\"value\":15}"));
  EXPECT_TRUE(Logged("REWARD: undefined"));
  EXPECT_FALSE(the<Config>().adIntent.has_value());
  EXPECT_NEAR(GainLater(sound_jet_idle), 0.6, 1e-9);
  for (Adtm* screen : w.every<Adtm>()) {
    EXPECT_TRUE(screen->showThanks);
    // RewardsByIntent sees 120 directly after a reward. Here some frames have passed since, so
    // only a lower bound is checked.
    EXPECT_GT(screen->destroyIn, 100);
  }
  // Dismissal loads the next video.
  Settle();
  EXPECT_TRUE(AdsRewardedIsAvailable());
  EXPECT_EQ(platform.record.shown, 1);
}

TEST_F(PlatformTest, WithSoundOffTheLoopsStaySilentAfterARewardedVideo) {
  Start(OsType::Android);
  Settle();
  // Turned off before the loop starts. In the test above dismissal brings the loop back to 0.6;
  // here the setting must keep it at 0.
  CfgSet("sound", 0);
  SoundLoop(sound_jet_idle);
  RunFrames(1);
  ASSERT_TRUE(AdsShowRewarded(AdIntent{"adGems", 1}));
  Settle();
  RunFrames(platform.script.videoFrames);
  // Shows that the video really ended, so the silence checked next is not just the one that lasts
  // while it plays.
  EXPECT_TRUE(Logged("Social Type: AdMob_RewardedVideo_OnDismissed"));
  EXPECT_DOUBLE_EQ(GainLater(sound_jet_idle), 0);
}

TEST_F(PlatformTest, AVideoThatFailsToShowPaysNothingAndLoadsTheNext) {
  Start(OsType::Android);
  Settle();
  platform.script.showFails = true;
  // Start-up has already loaded one video, so the check at the end is made against this count.
  const int loads = Calls("AdMob_RewardedVideo_Load");
  // True although the video then fails: the result says that the request was accepted, and the
  // failure arrives later as an event.
  ASSERT_TRUE(AdsShowRewarded(AdIntent{"adGems", 15}));
  Settle();
  EXPECT_TRUE(Logged("Social Type: AdMob_RewardedVideo_OnShowFailed"));
  EXPECT_EQ(Stat("gems"), 0);
  // Not even "REWARD: undefined" may appear, which would mean that the reward code had run without
  // an intent.
  EXPECT_FALSE(LoggedStarting("REWARD: "));
  EXPECT_EQ(Calls("AdMob_RewardedVideo_Load"), loads + 1);
}

TEST_F(PlatformTest, AFailedRewardedLoadIsTriedAgainLater) {
  platform.script.adsFill = false;
  Start(OsType::Android);
  Settle();
  EXPECT_TRUE(Logged("Rewarded video failed to load: 3 No fill."));
  EXPECT_FALSE(AdsRewardedIsAvailable());
  // Still one attempt after all of start-up's frames, so a failed load is not repeated at once.
  EXPECT_EQ(Calls("AdMob_RewardedVideo_Load"), 1);
  // Set before the waiting time is over, so the second attempt is the one that succeeds.
  platform.script.adsFill = true;
  RunFrames(kAdsRetryFrames);
  EXPECT_EQ(Calls("AdMob_RewardedVideo_Load"), 2);
  Settle();
  EXPECT_TRUE(AdsRewardedIsAvailable());
}

// The first four values after the name script the platform, the last two are expected. formShown
// means that showing was asked for: it is true for form_fails_to_show as well.
struct ConsentCase {
  const char* name;
  int status;
  bool infoFails, loadFails, showFails;
  bool formShown, nonPersonalized;
};

class ConsentTest : public PlatformTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, EveryPathEndsInAReload) {
  const ConsentCase& c = GetParam();
  platform.script.consentStatus = c.status;
  platform.script.consentInfoFails = c.infoFails;
  platform.script.consentLoadFails = c.loadFails;
  platform.script.consentShowFails = c.showFails;
  Start(OsType::Android);
  Settle();
  EXPECT_EQ(Calls("AdMob_Consent_RequestInfoUpdate"), 1);
  // A form is loaded only if the information arrived and the status is 2, the one used by the
  // cases that require consent.
  EXPECT_EQ(Calls("AdMob_Consent_Load"), c.status == 2 && !c.infoFails ? 1 : 0);
  EXPECT_EQ(Calls("AdMob_Consent_Show"), c.formShown ? 1 : 0);
  // Any of the three failures turns on non-personalized adverts. The cases without a failure leave
  // this off, whether a form was needed or not.
  EXPECT_EQ(platform.record.nonPersonalized, c.nonPersonalized);
  // Exactly one load of each sort: a path that ended without the reload would give 0, and one that
  // reloaded at two points would give 2.
  for (const char* load : {"AdMob_Interstitial_Load", "AdMob_RewardedVideo_Load", "AdMob_RewardedInterstitial_Load"})
    EXPECT_EQ(Calls(load), 1) << load;
  EXPECT_TRUE(AdsRewardedIsAvailable());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentTest,
    ::testing::Values(ConsentCase{"not_required", 1, false, false, false, false, false},
                      ConsentCase{"unknown_status", 0, false, false, false, false, false},
                      ConsentCase{"required", 2, false, false, false, true, false},
                      ConsentCase{"form_fails_to_load", 2, false, true, false, false, true},
                      ConsentCase{"form_fails_to_show", 2, false, false, true, true, true},
                      ConsentCase{"information_fails", 2, true, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, OnTheDesktopNoAdvertIsEverShown) {
  Start(OsType::Desktop);
  Settle();
  EXPECT_FALSE(AdsRewardedIsAvailable());
  EXPECT_FALSE(AdsShowRewarded(AdIntent{"adGems", 15}));
  EXPECT_EQ(the<Config>().adIntent->type, "adGems");  // the request still replaces the pending intent
  AdsShowPopup();
  // Even an advert load asked for by mistake finds no advert extension.
  AdsReload();
  Settle();
  EXPECT_FALSE(AdsRewardedIsAvailable());
  // Covers the rewarded request, the popup and the reload together. Stat("ads") stays 0 too, so a
  // refused request is not counted.
  EXPECT_EQ(platform.record.shown, 0);
  EXPECT_EQ(Stat("ads"), 0);
  EXPECT_EQ(Calls("AdMob_Initialize"), 0);
  EXPECT_EQ(Calls("GooglePlayServices_SignIn"), 0);
  EXPECT_FALSE(platform.record.analyticsStarted);
}

TEST_F(PlatformTest, OnIosEveryEventGoesToAnalyticsOnceOrTwiceWithAnErrorMessage) {
  platform.script.adsFill = false;  // so the ordinary flow sends events with error messages too
  Start(OsType::Ios);
  // iOS start-up asks for tracking permission, starts analytics and makes no sign-in call.
  EXPECT_EQ(Calls("AppTracking_Request"), 1);
  EXPECT_TRUE(platform.record.analyticsStarted);
  EXPECT_EQ(Calls("GooglePlayServices_SignIn"), 0);  // Google Play Games is Android's
  Settle();
  // Start-up's own events have been reported by now. Emptying the record lets the comparisons
  // below be exact.
  platform.record.analyticsErrors.clear();
  Event({{"type", "AdMob_Interstitial_OnDismissed"}});
  EXPECT_EQ(platform.record.analyticsErrors,
            (std::vector<std::pair<int, std::string>>{{1, "Type: AdMob_Interstitial_OnDismissed"}}));
  platform.record.analyticsErrors.clear();
  // Two entries for one event: its type first, then the text of errorMessage. The event before it
  // has no such text and gives one.
  Event({{"type", "AdMob_Interstitial_OnShowFailed"}, {"errorMessage", "Timed out."}});
  EXPECT_EQ(platform.record.analyticsErrors,
            (std::vector<std::pair<int, std::string>>{{1, "Type: AdMob_Interstitial_OnShowFailed"}, {1, "Timed out."}}));
}

TEST_F(PlatformTest, KeysAreCheckedAndNeverLogged) {
  // Replaces the fixture's value before Start reads it. One unusable key of the pair is enough to
  // keep analytics from starting.
  setenv("SKYSHAFT_ANALYTICS_SECRET_KEY_ANDROID", "not-hex-and-too-short", 1);
  Start(OsType::Android);
  Settle();
  EXPECT_FALSE(platform.record.analyticsStarted);
  EXPECT_TRUE(LoggedStarting("Analytics: no valid android keys"));
  for (const std::string& line : log()) {
    // The game key was valid and still must not be printed, nor may the rejected text, whose
    // beginning is looked for below.
    EXPECT_EQ(line.find(kGameKey), std::string::npos) << line;
    EXPECT_EQ(line.find("not-hex"), std::string::npos) << line;
  }
}

TEST_F(PlatformTest, MalformedEventsAreLoggedAndIgnored) {
  Start(OsType::Android);
  Settle();
  const int rank = the<Config>().gpsRank;
  // In turn: two values that are not objects, an object without a type, a type that is a number, a
  // success that is text, a player id that is a number, and a type nobody handles.
  for (const json& e : {json(7), json("AdMob_OnInitialized"), json::object(), json{{"type", 3}},
                        json{{"type", "GooglePlayServices_SignIn"}, {"success", "yes"}},
                        json{{"type", "GooglePlayServices_Player_CurrentID"}, {"success", true}, {"playerID", 12}},
                        json{{"type", "SomethingNew"}}}) {
    SCOPED_TRACE(e.dump());
    // The log is not cleared, so growth is what shows that this event was reported.
    const size_t before = log().size();
    Event(e);
    EXPECT_GT(log().size(), before);
  }
  EXPECT_EQ(the<Config>().gpsRank, rank);
  // Comes from the row whose playerID is the number 12: an id that is not text is treated like a
  // failed look-up.
  EXPECT_TRUE(Logged("Failed to get current player ID"));
}

TEST_F(PlatformTest, RewardsByIntent) {
  Start(OsType::Android);
  Adtm* screen = w.create<Adtm>(0, 0);
  struct Case {
    std::optional<AdIntent> intent;
    double gems;  // the run's gems afterwards
    const char* line;
  };
  // The gems column is a running total. The first row pays 15 and the others pay nothing, so it
  // stays at 15. An intent's value may be a number or text, and "many" is refused.
  const Case cases[] = {
      {AdIntent{"adGems", 15}, 15, "REWARD: {\"type\":\"adGems\",\"value\":15}"},
      {AdIntent{"adGems", "many"}, 15, "REWARD: the number of gems is not a number"},
      {AdIntent{"adSpecial", 0}, 15, "REWARD: {\"type\":\"adSpecial\",\"value\":0}"},  // no shop has the player
      {AdIntent{"adItemUnlock", 3}, 15, "REWARD: the item to unlock is not named"},
      {std::nullopt, 15, "REWARD: undefined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Put back before each case; otherwise the thanks left by the case before would satisfy the
    // checks.
    screen->showThanks = false;
    screen->destroyIn = 0;
    // Called directly, with no video played. The expected lines all differ, so none can be met by
    // an earlier row although the log is kept.
    AdsReward(c.intent);
    EXPECT_EQ(Stat("gems"), c.gems);
    EXPECT_TRUE(Logged(c.line));
    // Every case ends with the advert screens' thanks.
    EXPECT_TRUE(screen->showThanks);
    EXPECT_EQ(screen->destroyIn, 120);
  }
}

// Without any platform services installed, the phone paths still run and find nothing.
class NoServicesTest : public WorldTest {};

TEST_F(NoServicesTest, TheGameRunsAndEveryCallAnswersNotAvailable) {
  SetOsType(OsType::Android);
  // GameTest is not the base here, so the game is installed and its room started by hand, with no
  // scripted platform in between.
  InstallGame(w);
  w.StartRoom();
  // Frame returns false when an exception escapes, so each true says that the start-up code coped
  // with the missing services in that frame.
  for (int i = 0; i < 30; i++) ASSERT_TRUE(w.Frame());
  EXPECT_FALSE(AdsRewardedIsAvailable());
  EXPECT_FALSE(AdsShowRewarded(AdIntent{"adGems", 15}));
  AdsShowPopup();
  // Has no result to compare; the frame after it must still succeed.
  AchievementsUpdate();
  ASSERT_TRUE(w.Frame());
  EXPECT_FALSE(the<Config>().gpsId.has_value());
  // Set back to the desktop because SetOsType is not tied to this world, and a later test would
  // otherwise begin as Android.
  SetOsType(OsType::Desktop);
}

}  // namespace
