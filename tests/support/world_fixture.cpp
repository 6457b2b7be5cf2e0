#include "support/world_fixture.h"

#include <algorithm>

#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/platform.h"
#include "foundation/thumbstick.h"
#include "gameplay/run/game.h"
#include "gameplay/world/object.h"
#include "interface/phone_interface.h"
#include "kind_table.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sim/headless.h"

WorldTest::WorldTest() {
  SetCurrentWorld(&w);
  dataDir_ = MakeTempDataDir();
  w.dataDir = dataDir_.string();
  w.fixedSeed = 1;
  w.random.seed(1);
  w.logSink = [this](const std::string& line) { log_.push_back(line); };
  InstallTextMetrics(w);  // the real fonts, as both programs measure text
}

WorldTest::~WorldTest() {
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

bool WorldTest::Logged(const std::string& line) const {
  return std::find(log_.begin(), log_.end(), line) != log_.end();
}

GameTest::~GameTest() {
  SetOsType(OsType::Desktop);
  w.ResetServices();
}

void GameTest::StartGameOnTitle() {
  w.audio = &audio;
  platform.SetProfile(OsTypeName(os_type()));
  w.platform = &platform;
  InstallGame(w);
  w.StartRoom();
}

void GameTest::StartGame() {
  StartGameOnTitle();
  EnterRun();
}

void GameTest::EnterRun() {
  PhoneInterface* phone = w.first<PhoneInterface>();
  ASSERT_NE(phone, nullptr) << "no phone screen to pass";
  const Handle screen = phone->handle();
  // The screen takes a tap once its zoom has arrived and the bezel is in.
  RunFramesUntil(
      [&] {
        const PhoneInterface* p = w.get<PhoneInterface>(screen);
        return !p || p->ready;
      },
      "the phone screen never came into place");
  phone = w.get<PhoneInterface>(screen);
  ASSERT_NE(phone, nullptr) << "the phone screen left untapped";
  // Each tap on the play button turns the page; passing the last one starts the run.
  for (size_t turns = 0; !phone->runStarted; turns++) {
    ASSERT_LE(turns, phone->frames.size()) << "the pages never started the run";
    MockupNextFrame();
  }
  RunFramesUntil([&] { return !w.exists(screen); }, "the phone screen never left");
  RunFramesUntil([&] { return RunOpeningOver(); }, "the run's opening never ended");
}

bool GameTest::RunOpeningOver() {
  const Game& g = the<Game>();
  const Camera& cam = the<Camera>();
  return !w.first<PhoneInterface>() && g.spd == 1 && g.targetSpd == 1 && g.spdDuration <= 0 &&
         cam.alarm[1] <= 0 && cam.alarm[2] <= 0 && cam.zoom == cam.zoomTarget;
}

void GameTest::ClearField(const char* state) {
  Camera& cam = the<Camera>();
  const double zoom = cam.zoomTarget, speed = cam.zoomSpeed;
  GameStateSet(GAME_WAITING);  // out of the run first, so nothing it clears drops its gems
  GameClear();
  w.with<Thumbstick>([&](Thumbstick& t) { w.destroy(&t); });  // as the game over takes it
  GameStateSet(state);
  // Entering "running" or "test" asks for the zoom the title left for the run; the view stays as the
  // run's opening left it instead.
  CameraZoom(zoom, speed);
}

void GameTest::RunFramesUntil(const std::function<bool()>& done, const char* never, int limit) {
  for (int i = 0; i < limit && !done(); i++) ASSERT_TRUE(w.Frame());
  ASSERT_TRUE(done()) << never << " (" << limit << " frames)";
}

void GameTest::RunFrames(int n) {
  for (int i = 0; i < n; i++) ASSERT_TRUE(w.Frame());
}

void WorldObjectTest::SetUp() {
  StartGame();
  ClearField(GAME_WAITING);
  RunFrames(1);
}

void WorldObjectTest::SetSpd(double s) {
  the<Game>().spd = s;
  the<Game>().targetSpd = s;
}

Object* WorldObjectTest::Thawed(double x, double y) {
  Object* o = w.create<Object>(x, y);
  o->freezeFor = 0;
  return o;
}
