#include "interface/phone_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/files.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "foundation/thumbstick.h"
#include "gameplay/items/item_records.h"
#include "gameplay/player/player.h"
#include "gameplay/player/track_ball.h"
#include "gameplay/run/game.h"
#include "gameplay/world/rocks.h"
#include "interface/char_select_item.h"
#include "support/world_fixture.h"

namespace {

class PhoneTest : public GameTest {
 protected:
  PhoneInterface* phone() { return w.first<PhoneInterface>(); }
  std::vector<int> PageTypes() {
    std::vector<int> types;
    for (Handle h : phone()->frames) types.push_back(w.get<Frame>(h)->type);
    return types;
  }
  int Count(const std::string& line) const { return int(std::count(log().begin(), log().end(), line)); }
  int Calls(const std::string& name) const {
    return int(std::count(platform.record.calls.begin(), platform.record.calls.end(), name));
  }
  // Frames until the screen is in place, at most `limit`.
  int RunUntilReady(int limit = 200) {
    int n = 0;
    while (!phone()->ready && n < limit) {
      RunFrames(1);
      n++;
    }
    return n;
  }
  // A press and a release at a window pixel, each in a frame of its own.
  void TapWindow(double x, double y) {
    w.input.SetMouse(x, y);
    w.input.SetButton(0, true);
    RunFrames(1);
    w.input.EndFrame();
    w.input.SetButton(0, false);
    RunFrames(1);
    w.input.EndFrame();
  }
  // A tap on the bezel's play button, in the band where a tap always turns the page.
  void TapPlayButton() { TapWindow(250, 790); }
  // A later start: a save file exists, so the next start is not a first one.
  void StartWithSave() {
    StartGameOnTitle();
    ASSERT_TRUE(GameSave());
    w.RequestRestart();
    RunFrames(1);
  }
};

TEST_F(PhoneTest, PageSequences) {
  struct Case {
    const char* name;
    bool save, gameOver;
    std::vector<int> pages;
    int frame;
  };
  const Case cases[] = {
      {"title, first start", false, false, {FRAME_LOGO, FRAME_CONTROLS}, 0},
      {"title, later start", true, false, {FRAME_LOGO, FRAME_CHARACTERS}, 0},
      {"game over", true, true, {FRAME_SCORE, FRAME_CHARACTERS}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.save) {
      StartWithSave();
    } else {
      StartGameOnTitle();
    }
    if (c.gameOver) {
      EnterRun();
      GameOver();
      EXPECT_EQ(the<Game>().ignoreInput, 60);
    }
    ASSERT_EQ(w.count<PhoneInterface>(), 1);
    EXPECT_EQ(phone()->gameOver, c.gameOver);
    EXPECT_EQ(PageTypes(), c.pages);
    EXPECT_EQ(phone()->frame, c.frame);
    EXPECT_EQ(phone()->activeFrame, c.frame == 0 ? phone()->frames[0] : noone);
    EXPECT_FALSE(the<Config>().firstTime) << "the title screen uses the first start up";
    EXPECT_EQ(w.count<CharSelectItem>(), c.pages.back() == FRAME_CHARACTERS ? 3 : 0);
    if (!c.gameOver) {
      EXPECT_DOUBLE_EQ(the<Camera>().zoom, 0.4);
      EXPECT_DOUBLE_EQ(the<Game>().gameZoomTarget, 0.5);
    }
    w.with<PhoneInterface>([&](PhoneInterface& p) { w.destroy(&p, false); });
    w.with<Frame>([&](Frame& f) { w.destroy(&f); });
    RunFrames(1);
  }
}

// What entering a run leaves, positions aside: the state, the time scale, the instances by kind, the
// camera, the first-start flag, the run's statistics, the stick and the loops that play.
std::string RunEntryState(World& w, const RecordingAudio& audio) {
  std::ostringstream out;
  const Game& g = the<Game>();
  const Camera& cam = the<Camera>();
  out << "state " << g.state.text() << "\ntime scale " << g.spd << " " << g.targetSpd << " " << g.spdDuration
      << " " << g.freezeFor << "\ncamera zoom " << cam.zoom << " to " << cam.zoomTarget << ", gui "
      << cam.guiScale << ", lerp " << cam.useLerp << ", game zoom " << g.gameZoomTarget << "\nfirst start "
      << the<Config>().firstTime << "\n";
  std::map<std::string, int> kinds;
  w.forEachLive([&](const Instance& i) { kinds[i.object_name()]++; });
  out << "kinds";
  for (const auto& [name, n] : kinds) out << " " << name << ":" << n;
  out << "\nrun";
  for (const auto& [name, value] : g.stats[STATS_RUN].values) out << " " << name << ":" << value;
  const Player* p = w.first<Player>();
  out << "\nplayer " << (p ? (p->dead ? "dead" : "alive") : "none") << ", item " << (p ? p->itemId : "")
      << "\nstick";
  w.with<Thumbstick>([&](const Thumbstick& t) { out << " active " << t.active; });
  out << "\nloops";
  for (int sound : {sound_music, sound_jet_idle, sound_jet_thrust, sound_rock_grind})
    out << " " << audio.IsPlaying(sound);
  return out.str();
}

// The fixture's way into a run and a player's taps on the play button end in the same state, so the
// fixture cannot drift from what the title does.
TEST(RunEntryTest, TheFixturesRunIsTheOneAPlayerTapsInto) {
  struct Start : PhoneTest {
    void TestBody() override {}
    std::string ByFixture() {
      StartGame();
      return RunEntryState(w, audio);
    }
    std::string ByTaps() {
      StartGameOnTitle();
      RunUntilReady();
      int taps = 0;
      while (phone() && !phone()->runStarted && taps < 5) {
        TapPlayButton();
        taps++;
      }
      EXPECT_EQ(taps, 2) << "the logo page and the controls page";
      RunFramesUntil([&] { return RunOpeningOver(); }, "the run's opening never ended");
      return RunEntryState(w, audio);
    }
  };
  std::string byFixture, byTaps;
  {
    Start s;
    byFixture = s.ByFixture();
  }
  {
    Start s;
    byTaps = s.ByTaps();
  }
  EXPECT_NE(byTaps.find("state running"), std::string::npos) << byTaps;
  EXPECT_NE(byTaps.find("Player:1"), std::string::npos) << byTaps;
  EXPECT_EQ(byFixture, byTaps);
}

// The title screen from the program's start to the run: the zoom arrives, the bezel slides in, two taps
// pass the two pages, and the screen leaves; the run proper starts only once it is gone.
TEST_F(PhoneTest, TitleLifecycle) {
  StartWithSave();
  PhoneInterface* p = phone();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->frameOffset, 256);

  // The zoom eases from 0.4 to 0.5 at 0.01 a frame before the bezel moves, then it takes 18 frames.
  int zoomFrames = 0;
  while (the<Camera>().zoom != 0.5 && zoomFrames < 100) {
    EXPECT_EQ(p->frameOffset, 256);
    RunFrames(1);
    zoomFrames++;
  }
  EXPECT_EQ(zoomFrames, 11);
  EXPECT_EQ(p->frameOffset, 256 - 15);
  EXPECT_EQ(RunUntilReady(), 17);
  EXPECT_EQ(p->frameOffset, 0);
  EXPECT_EQ(GameState().text(), "waiting");

  // The logo page sits on its slot 40 above the view's middle; the next page hangs one page and a tenth
  // below it.
  Frame* logo = w.get<Frame>(p->frames[0]);
  Frame* chars = w.get<Frame>(p->frames[1]);
  const double middle = CameraMiddle();
  EXPECT_DOUBLE_EQ(logo->y, middle - 40);
  EXPECT_NEAR(chars->ty - logo->ty, 1024 * std::max(logo->scale, chars->scale) * 1.1, 1e-6);
  EXPECT_TRUE(logo->active);
  EXPECT_FALSE(chars->active);

  ClearLog();
  audio.Clear();
  TapPlayButton();
  EXPECT_EQ(p->frame, 1);
  EXPECT_EQ(p->activeFrame, chars->handle());
  EXPECT_TRUE(Logged("Game -> MockupNextFrame -> NextFrame 0 / 2"));
  EXPECT_TRUE(p->showIcons) << "the characters page is the last";
  EXPECT_FALSE(p->moveCamera);
  EXPECT_EQ(Count("GameClear()"), 0) << "the title never clears the world";
  RunFrames(2);
  EXPECT_EQ(audio.Starts(sound_page_turn_1).size(), 1u);
  EXPECT_EQ(audio.Starts(sound_page_turn_2).size(), 1u);

  TapPlayButton();
  EXPECT_EQ(p->frame, 2);
  EXPECT_TRUE(p->runStarted);
  EXPECT_EQ(Count("GameRestart"), 1);
  EXPECT_FALSE(p->showIcons);
  EXPECT_FALSE(the<Camera>().focusTracked);
  EXPECT_GT(the<Camera>().alarm[1], 0);
  EXPECT_DOUBLE_EQ(the<Game>().targetSpd, 0.5) << "the new run starts in slow motion";

  // Until the screen has gone the state stays "waiting" and no obstacle is placed.
  int frames = 0;
  while (w.count<PhoneInterface>() > 0 && frames < 200) {
    EXPECT_EQ(GameState().text(), "waiting");
    EXPECT_EQ(the<Game>().obstacleBlocks, 0);
    if (p->hide) {
      EXPECT_TRUE(!logo->visible && !chars->visible);
    }
    RunFrames(1);
    frames++;
  }
  EXPECT_EQ(w.count<PhoneInterface>(), 0);
  EXPECT_EQ(w.count<Frame>(), 0) << "the pages go with the screen";
  EXPECT_EQ(w.count<CharSelectItem>(), 0);
  EXPECT_EQ(GameState().text(), "running");
  RunFrames(5);
  EXPECT_GT(the<Game>().obstacleBlocks, 0);
}

// A save in which the cat is open: the characters page offers it, a tap chooses it, and the run that the
// next tap starts is the cat's.
TEST_F(PhoneTest, ChoosingTheCatStartsTheCat) {
  {
    std::ofstream save(DataFile("game.txt"));
    save << R"({"cfg": {"char-1": "pig"}, "stats": [{}, {}], "locks": {"cat": 1}})";
  }
  StartGameOnTitle();
  RunUntilReady();
  TapPlayButton();
  ASSERT_EQ(PageTypes().at(size_t(phone()->frame)), FRAME_CHARACTERS);
  RunFrames(20);  // the cards take taps once their page has been up a moment
  CharSelectItem* cat = nullptr;
  w.with<CharSelectItem>([&](CharSelectItem& c) {
    const Widget& card = c;
    if (card.value.record->ID == "cat") cat = &c;
    EXPECT_EQ(card.locked, card.value.record->ID == "dog") << card.value.record->ID;
  });
  ASSERT_NE(cat, nullptr);
  TapWindow((cat->x - w.view.x) * w.windowWidth / w.view.w, (cat->y - w.view.y) * w.windowHeight / w.view.h);
  EXPECT_EQ(CfgGet("char-1"), "cat");
  EXPECT_TRUE(static_cast<Widget&>(*cat).isOn);

  TapPlayButton();
  int frames = 0;
  while (w.count<PhoneInterface>() > 0 && frames++ < 200) RunFrames(1);
  ASSERT_EQ(GameState().text(), "running");
  const Player* player = nullptr;
  w.with<Player>([&](Player& p) {
    if (!p.isDummy) player = &p;
  });
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->char_, nullptr);
  EXPECT_EQ(player->char_->ID, "cat");
}

// The hide countdown: cut short once every page has gone up out of the view (hideIn keeps the rest), then
// 22 frames of slide-out; a tap while the screen leaves turns nothing.
TEST_F(PhoneTest, LeavingEarlyAndTheSlideOut) {
  StartWithSave();
  RunUntilReady();
  MockupNextFrame();
  MockupNextFrame();
  // The camera then follows the new player's tracker, as the spawn sets it, here where the view was.
  the<Camera>().track = w.create<TrackBall>(the<Camera>().x, the<Camera>().y)->handle();
  PhoneInterface* p = phone();
  ASSERT_EQ(p->hideIn, 90);
  int frames = 0;
  while (!p->hide && frames < 100) {
    RunFrames(1);
    frames++;
  }
  ASSERT_TRUE(p->hide);
  EXPECT_LT(frames, 90) << "the pages left the view before the countdown ran out";
  EXPECT_EQ(p->hideIn, 90 - frames);
  w.with<Frame>([&](Frame& f) { EXPECT_LE(f.bottom, w.view.y); });
  EXPECT_EQ(p->frameOffset, 12) << "the slide-out starts in the frame of the hide";

  const Handle h = p->handle();
  TapPlayButton();
  EXPECT_EQ(p->frame, 2) << "no page turns while the screen leaves";
  RunFrames(22 - 3 - 1);
  EXPECT_TRUE(w.exists(h));
  RunFrames(1);
  EXPECT_FALSE(w.exists(h));
  EXPECT_EQ(GameState().text(), "running");
}

// Once the run has started, a teaser's tap (which appends the unlocked-items page and a fresh characters
// page, then turns) only writes its line: it cannot clear the world under the new run or start another.
TEST_F(PhoneTest, NoSecondRunAfterTheStart) {
  StartWithSave();
  EnterRun();
  GameOver();
  RunFrames(60);
  RunUntilReady();
  PhoneInterface* p = phone();
  ASSERT_EQ(p->frame, 0) << "the screen turned to the score page by itself";
  EXPECT_EQ(GameState().text(), "over");
  MockupNextFrame();  // the characters page: the world is cleared
  MockupNextFrame();  // the run starts
  ClearLog();
  Rock* rock = w.create<Rock>(600, -500);  // something of the new run
  for (int type : {FRAME_ITEMS, FRAME_CHARACTERS})
    p->frames.push_back(FrameCreate(type, nullptr, p)->handle());
  MockupNextFrame();
  MockupNextFrame();
  EXPECT_EQ(p->frame, 2);
  EXPECT_EQ(Count("GameClear()"), 0);
  EXPECT_EQ(Count("GameRestart"), 0);
  EXPECT_TRUE(rock->alive());
  EXPECT_EQ(Count("MockupNextFrame -> NextFrame 2 / 4"), 2);
}

// What reaching the last page does, by platform, screen, lifetime distance and whether the review was
// asked for already.
TEST_F(PhoneTest, LastPageSteps) {
  struct Case {
    const char* name;
    OsType os;
    bool gameOver;
    double dist;
    bool asked;
    bool review, clear, popup;
  };
  const Case cases[] = {
      {"android game over, far enough", OsType::Android, true, 2500, false, true, true, false},
      {"android game over, not far enough", OsType::Android, true, 2000, false, false, true, false},
      {"android game over, asked before", OsType::Android, true, 2500, true, false, true, false},
      {"android title", OsType::Android, false, 2500, false, false, false, false},
      {"ios game over", OsType::Ios, true, 2500, false, false, true, true},
      {"ios title", OsType::Ios, false, 2500, false, false, false, false},
      {"desktop game over", OsType::Desktop, true, 2500, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetOsType(c.os);
    if (w.kinds.empty()) {
      StartWithSave();
    } else {
      platform.SetProfile(OsTypeName(c.os));
      w.RequestRestart();
      RunFrames(1);
    }
    TotalStatSet("dist", c.dist);
    CfgSet("reviewRequest", c.asked);
    if (c.gameOver) {
      EnterRun();
      GameOver();
      RunFrames(60);
    }
    RunUntilReady();
    RunFrames(40);  // an interstitial is loaded meanwhile on a phone
    Rock* rock = w.create<Rock>(600, -500);
    const int reviews = Calls("Android_review");
    const int popups = Calls("AdMob_Interstitial_Show") + Calls("AdMob_Interstitial_Load");
    ClearLog();
    MockupNextFrame();
    ASSERT_TRUE(phone()->showIcons) << "the last page is up";
    EXPECT_EQ(Calls("Android_review") - reviews, c.review ? 1 : 0);
    EXPECT_EQ(CfgGet("reviewRequest"), c.asked || c.review);
    if (c.gameOver) {
      const auto file = JsonLoad("game.txt");
      ASSERT_TRUE(file);
      EXPECT_EQ((*file)["cfg"]["reviewRequest"], c.asked) << "the flag goes out with the next save";
    }
    EXPECT_EQ(Calls("AdMob_Interstitial_Show") + Calls("AdMob_Interstitial_Load") - popups, c.popup ? 1 : 0);
    EXPECT_EQ(Logged("GameClear()"), c.clear);
    EXPECT_EQ(rock->alive(), !c.clear);
    if (c.clear) {
      EXPECT_EQ(w.count<CharSelectItem>(), 3) << "the character cards stay";
    }
  }
}

}  // namespace
