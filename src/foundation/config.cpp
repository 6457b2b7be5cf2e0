#include "foundation/config.h"

#include <cmath>

#include "engine/async_event.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/camera.h"
#include "foundation/crash_report.h"
#include "foundation/files.h"
#include "foundation/keys.h"
#include "foundation/mixer.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/stats.h"
#include "gameplay/effects/particles.h"
#include "gameplay/effects/shadows.h"
#include "gameplay/items/item_catalogue.h"
#include "gameplay/run/game.h"
#include "interface/digit_sprites.h"
#include "interface/overlay.h"

void Config::Create() {
  world().Randomize();
  // The engine draws straight to the window and has no double-tap right click to switch off.

  step = stepSpd = sin01 = sin005 = stepSin005 = 0;
  loaded = record = firstTime = false;
  gpsId.reset();
  gpsRank = 0;
  fakeMobile = false;
  // font0 is the drawing font from the start; text is drawn with it unless a call names another.

  world().create<Camera>(0, -1024);
  world().create<Particles>(0, 0);
  world().create<Game>(0, 0);
  world().create<Mixer>(0, 0);
  world().create<Overlay>(0, 0);
  // The online-games portal client's request registry is left out: nothing sends a request through it.
  world().create<Shadows>(0, 0);

  release = "default";
  intent = Intent("none");
  adIntent.reset();
  items.clear();
  enemies.clear();
  projectiles.clear();

  Setup();

  gamepad = {-1};
  canGamepad = false;
  deadzone = 0.5;

  splitScratch.clear();
  digit_sprites_setup(*this);
  stepSin005 = xTouch = yTouch = 0;

  GameSetup("default");
}

void Config::RoomStart() {
  GamePreload();
  GameStart();
}

void Config::EndStep() {
  // The sines come from the counters as they stood before this frame's advance.
  sin01 = std::sin(0.1 * stepSpd);
  sin005 = std::sin(0.05 * stepSpd);
  stepSin005 = std::sin(0.05 * step);
  stepSpd += GameSpd();
  step += 1;
}

void Config::Alarm(int n) {
  if (n == kAdsRetryAlarm) AdsRetryRewarded();
}

void Config::Async(const AsyncEvent& event) { ConfigPlatformEvent(event.fields); }

void Setup() {
  Config& cfg = the<Config>();
  IsFakeMobile(true);
  cfg.record = false;
  CameraSetup(500, 800, 1200, 100, 1);
  // The 1280 x 720 first window is for Windows builds only; ours opens at the room-start size.
  AdsInit();
  CrashHandlerInstall();
}

void GameSetup(const std::string& rel) {
  the<Config>().release = rel;
  CfgSetupDefaults();
  StatsInit();
  ContentSetup();
}

void GamePreload() {
  Config& cfg = the<Config>();
  if (cfg.loaded) return;
  GamepadInit();
  GameLoad();
  ConfigApply();
  // The real operating system decides here, not IsMobile(), which the simulated-phone flag keeps true.
  if (OsIsPhone()) CrashLogReport();
  if (os_type() == OsType::Android) GooglePlayServices_SignIn();
  cfg.loaded = true;
}

bool IsFakeMobile() { return the<Config>().fakeMobile; }
void IsFakeMobile(bool flag) { the<Config>().fakeMobile = flag; }
bool IsMobile() { return OsIsPhone() || the<Config>().fakeMobile; }
bool IsWeb() { return false; }  // no web-portal release exists
bool IsDesktop() { return !IsWeb() && !IsMobile(); }
bool IsMobileWeb() { return IsMobile() && IsWeb(); }
bool ReleaseIs(const std::string& name) { return the<Config>().release == name; }
bool IsDemo() { return ReleaseIs("steamDemo"); }
bool IsSteam() { return false; }
bool IsSteamReady() { return false; }  // there is no Steam client in this build
Config* Init() { return world().create<Config>(0, 0); }
void GamePrepare() {}
void Macros() {}

const Config* Cfg() { return world().single<Config>(); }
double Sin01() { return Cfg() ? Cfg()->sin01 : 0; }
