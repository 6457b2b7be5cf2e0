#include "foundation/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math.h"
#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/thumbstick.h"
#include "gameplay/player/faces.h"
#include "gameplay/player/held_items.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/world/damage.h"

namespace {

constexpr double kBand = 512;  // side-wall tiles are this many world units high

Camera* Cam() { return world().single<Camera>(); }

// The dots per inch the GUI is sized for; a value that cannot be divided by is replaced by 96.
double UsableDpi() {
  const double d = world().displayDpi;
  if (std::isfinite(d) && d > 0) return d;
  Log("DPI: " + LogText(d) + " is not usable, 96 is used");
  return 96;
}

// The view and GUI sizes for the camera's current window size, without touching the window.
// Places the view for the camera's position, zoom and shake. Only the camera's own per-frame placement
// feeds its vertical movement to the backdrop, so a frame that places the view again (a resize, a GUI
// scale change) does not scroll the backdrop twice.
void PlaceView(Camera& c, bool feedBackdrop) {
  World& w = world();
  Game* g = w.single<Game>();
  const double vw = c.width * c.scaleZoom * c.zoom, vh = c.height * c.scaleZoom * c.zoom;
  double x0 = c.x - vw / 2, y0 = c.y - vh / 2;
  const double yUnclamped = y0;
  if (c.clampIt) {
    if (!c.xLock) x0 = clampd(x0, -128, (g ? g->width : 1200) - vw + 128);
    // The bottom of the view never goes below world y 0: the upper bound wins when the two cross.
    y0 = clampd(y0, c.y - 2048, -vh);
  }
  w.view.x = x0 + c.xShake;
  w.view.y = y0 + c.yShake;
  w.view.w = vw;
  w.view.h = vh;
  if (feedBackdrop && g && y0 == yUnclamped) {
    const double dy = c.y - c.yprevious;
    g->yBg += dy * 0.9;
    g->yPlanet += dy * 0.8;
  }
}

void FitView(Camera& c, bool logIt) {
  if (c.width <= 0 || c.height <= 0) return;
  c.scaleZoom = std::max(c.rWidth / c.width, c.rHeight / c.height);
  const double d = UsableDpi();
  const double a = d / 96 * 0.5;
  world().guiWidth = c.width * c.guiScale / a;
  world().guiHeight = c.height * c.guiScale / a;
  if (logIt) {
    Log("GUI SCALE: " + LogText(c.guiScale));
    Log("GUI ADJUSTMENT: " + LogText(a));
    Log("DPI: " + LogText(d));
  }
  PlaceView(c, false);
}

}  // namespace

Instance* CameraTrack::resolve() const {
  if (Instance* i = world().get(instance)) return i;
  return kind ? world().first(*kind) : nullptr;
}

void Camera::Create() {
  depth = 4;
  tx = x, ty = y;
  const int tiles = sprite_find("wallTiles");
  for (int k = 0; k < 3; k++) wallTiles[size_t(k)] = {tiles, k};
  // The view exists from the start, so whatever asks for it before the room starts gets a sound one.
  FitView(*this, false);
}

void Camera::RoomStart() { ScreenScale(width, height); }

void Camera::BeginStep() {
  World& w = world();
  if (w.windowWidth != lastWidth || w.windowHeight != lastHeight) ScreenScale(w.windowWidth, w.windowHeight);

  if (zoom != zoomTarget) zoom = Reach(zoom, zoomTarget, zoomSpeed);

  if (shake <= 0) {
    xShake = yShake = 0;
  } else {
    if (shakeHold > 0) {
      shakeHold -= 1;
    } else {
      shake -= 1;
    }
    // [0, shake) or (-shake, 0], with equal chance.
    xShake = w.random.irandom(1) ? w.random.random(shake) : -w.random.random(shake);
    yShake = w.random.irandom(1) ? w.random.random(shake) : -w.random.random(shake);
  }

  xoff = Reach(xoff, txoff, panSpd);
  yoff = Reach(yoff, tyoff, panSpd);

  if (Instance* t = track.resolve()) {
    tx = t->x + xoff;
    ty = t->y + yoff;
  }

  if (useLerp) {
    x += (tx - x) * lerpSpd;
    y += (ty - y) * lerpSpd;
  } else {
    x = tx, y = ty;
  }

  if (!focusTracked && xLock) {
    if (Game* g = w.single<Game>()) x = g->center;
  }

  PlaceView(*this, true);
}

void Camera::Draw() {
  const ViewRect& v = world().view;
  const Game* g = world().single<Game>();
  if (!g || !std::isfinite(v.y) || !std::isfinite(v.h) || v.h <= 0) return;
  const double firstTop = kBand * std::trunc(v.y / kBand) - kBand;
  const int bands = to_int(std::ceil(v.h / kBand)) + 1;
  for (int i = 0; i < bands; i++) {
    const double top = firstTop + kBand * i;
    if (top > v.y + v.h) break;
    const long long n = to_int<long long>(std::round(top / kBand));
    const int k = int(((10 - n) % 3 + 3) % 3);
    const SpriteFrame left = wallTiles[size_t(k)], right = wallTiles[size_t(2 - k)];
    draw_sprite_ext(left.sprite, left.frame, g->left - 100, top, 1, 1, 0, c_white, 1);
    draw_sprite_ext(right.sprite, right.frame, g->right + 100, top, -1, 1, 0, c_white, 1);
  }
}

void Camera::Alarm(int n) {
  if (n == 1) {
    useLerp = true;
    world().with<Player>([](Player& p) { EmotionSet(p, EYES_INTRO, MOUTH_INTRO, 120); });
    world().create<Thumbstick>(x, y);
    CameraZoom(1.2, 0.005);
    alarm[2] = 120;
  } else if (n == 2) {
    world().with<Player>([](Player& p) {
      if (p.itemId == "itemPhone") DropItem(p);
      EmotionSet(p, EYES_DEFAULT, MOUTH_DEFAULT);
    });
  } else if (n == 3) {
    // Never armed by the game: 100 damage to the character (not to the cards of the title pages).
    world().with<Player>([](Player& p) {
      if (!p.isDummy) ObjectDamage(p, 100);
    });
  }
}

void CameraSetup(double width, double height, double rWidth, double rHeight, double) {
  Camera* c = Cam();
  if (!c) return;
  c->width = to_int(width), c->height = to_int(height);
  c->rWidth = rWidth, c->rHeight = rHeight;
  c->orientation = world().windowWidth > world().windowHeight ? 0 : 1;
  Log("GUI SCALE: " + LogText(c->guiScale));
  FitView(*c, false);
}

bool ScreenScale(int w, int h) {
  Camera* c = Cam();
  if (!c || w <= 0 || h <= 0) return false;
  Log("ScreenScale: " + std::to_string(w) + " x " + std::to_string(h));
  c->width = w, c->height = h;
  if (c->index == 0) c->index = 1;  // the one view of the room
  world().windowWidth = w, world().windowHeight = h;
  c->lastWidth = w, c->lastHeight = h;
  FitView(*c, true);
  return true;
}

void ScreenUpdate() {
  if (Camera* c = Cam()) PlaceView(*c, false);
}

void CameraZoom(double target, double speed, bool instant) {
  Camera* c = Cam();
  if (!c || (target == c->zoomTarget && speed == c->zoomSpeed)) return;
  c->zoomTarget = target, c->zoomSpeed = speed;
  if (instant) c->zoom = target;
}

void CameraPan(double x, double y, double speed, bool instant) {
  Camera* c = Cam();
  if (!c) return;
  c->txoff = x, c->tyoff = y, c->panSpd = speed;
  if (instant) c->xoff = x, c->yoff = y;
}

void CameraSetGuiScale(double scale) {
  Camera* c = Cam();
  if (!c) return;
  c->guiScale = scale;
  ScreenScale(c->lastWidth, c->lastHeight);
}

double CameraCenter() { return world().view.x + world().view.w / 2; }
double CameraMiddle() { return world().view.y + world().view.h / 2; }

void ScreenShake(double power, double hold) {
  Camera* c = Cam();
  if (!c || !world().single<Game>() || !GameIsRunning()) return;
  c->shake = std::max(power, c->shake);
  c->shakeHold = std::max(hold, c->shakeHold);
}

double DisplayDpiSetting() {
  const char* env = std::getenv("SKYSHAFT_DPI");
  if (!env || !*env) return 96;
  char* end = nullptr;
  const double d = std::strtod(env, &end);
  if (end && *end == '\0' && std::isfinite(d) && d > 0) return d;
  Log("SKYSHAFT_DPI: " + std::string(env) + " is not a positive number, 96 is used");
  return 96;
}

bool ScreenSetup(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  world().windowWidth = w;
  world().windowHeight = h;
  return ScreenScale(w, h);
}

void CameraNeedsUpdate() {
  if (Camera* cam = world().single<Camera>()) cam->needsUpdate = true;
}
