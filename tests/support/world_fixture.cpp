#include "support/world_fixture.h"

#include <algorithm>

#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/platform.h"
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
  SkipTitle();
}

void GameTest::SkipTitle() {
  // The phone screen goes without its destroy handler, so the state stays "waiting", and its pages take
  // their widgets with them; the flag the title screen used up says again whether this was a first start.
  bool firstStart = false;
  w.with<PhoneInterface>([&](PhoneInterface& p) {
    for (Handle h : p.frames)
      if (Frame* f = w.get<Frame>(h); f && f->type == FRAME_CONTROLS) firstStart = true;
    w.destroy(&p, false);
  });
  w.with<Frame>([&](Frame& f) { w.destroy(&f); });
  the<Config>().firstTime = firstStart;
  // The zooms as the game's start leaves them before the title screen asks for its own.
  CameraZoom(1.2, 0.05, true);
  the<Game>().gameZoomTarget = 1;
}

void GameTest::RunFrames(int n) {
  for (int i = 0; i < n; i++) ASSERT_TRUE(w.Frame());
}

void WorldObjectTest::SetUp() {
  StartGame();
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
