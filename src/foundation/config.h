#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/instance.h"
#include "foundation/ads.h"
#include "foundation/intents.h"
#include "interface/menu_builder.h"

struct ItemData;
struct ProjectileData;

// The configuration object: the root of everything. Its creation is the start-up sequence; it keeps the
// global frame and wobble clocks, the catalogue tables and the platform state.
class Config : public Instance {
 public:
  void Create() override;
  void RoomStart() override;
  void EndStep() override;
  void Alarm(int n) override;
  void Async(const AsyncEvent& event) override;

  double step = 0;        // frames since start, +1 every end step
  double stepSpd = 0;     // game time: the sum of the time scale over all frames
  double sin01 = 0;       // sin(0.1 * stepSpd), freezes with the game
  double sin005 = 0;      // sin(0.05 * stepSpd)
  double stepSin005 = 0;  // sin(0.05 * step), moves while paused
  bool loaded = false;
  bool record = false;  // presentation mode: everything unlocked, no tutorial
  bool firstTime = false;
  std::string release = "default";
  Intent intent{"none"};
  std::optional<AdIntent> adIntent;
  std::vector<std::shared_ptr<ItemData>> items;
  std::vector<std::shared_ptr<ProjectileData>> projectiles;
  std::vector<nlohmann::json> enemies;
  std::vector<int> gamepad{-1};
  bool canGamepad = false;
  double deadzone = 0.5;
  bool isScrolling = false;
  double xTouch = 0, yTouch = 0;
  std::optional<std::string> gpsId;
  int gpsRank = 0;
  bool fakeMobile = false;
  bool debug = false;
  // One delayed menu request (MenuShowDelayed); nothing counts it down or shows it.
  int menuDelay = 0;  // frames
  MenuBuilder menuNext;
  nlohmann::json menuData;
  // The digit glyphs by code ("0" to "9", "%", "+", "-", "/"): sprite, and the pen's advance in pixels.
  std::array<int, 14> d{}, dw{};
  std::vector<std::string> splitScratch;  // the string splitter's shared list
};

void Setup();
void GameSetup(const std::string& release);
void GamePreload();

// Release and platform queries.
bool IsFakeMobile();
void IsFakeMobile(bool flag);
bool IsMobile();
bool IsDesktop();
bool IsWeb();
bool IsMobileWeb();
bool ReleaseIs(const std::string& name);
bool IsDemo();
bool IsSteam();
bool IsSteamReady();
Config* Init();
// The Config instance, null until the room has made it; and its game-time wave, 0 until then.
const Config* Cfg();
double Sin01();
void GamePrepare();
void Macros();
