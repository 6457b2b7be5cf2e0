#include "interface/phone_interface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/to_int.h"
#include "engine/world.h"
#include "foundation/ads.h"
#include "foundation/camera.h"
#include "foundation/config.h"
#include "foundation/draw_helpers.h"
#include "foundation/easing.h"
#include "foundation/files.h"
#include "foundation/mixer.h"
#include "foundation/platform.h"
#include "foundation/settings.h"
#include "foundation/sounds.h"
#include "foundation/stats.h"
#include "gameplay/player/player.h"
#include "gameplay/run/game.h"
#include "gameplay/run/time_scale.h"
#include "interface/interface_input.h"

namespace {

constexpr double kOut = 256;          // frameOffset with the bezel out of sight
constexpr double kSlideIn = 15;       // per frame: in place 18 frames after the zoom has arrived
constexpr double kSlideOut = 12;      // per frame: gone 22 frames after the hide
constexpr int kHideAfter = 90;        // frames from the run's start until the screen leaves
constexpr double kPhoneZoom = 0.5;    // the zoom the screen eases to, at 0.01 a frame
constexpr double kPageAbove = 40;     // world units the current page sits above the view's middle
constexpr double kReviewDist = 2000;  // lifetime distance before the review is asked for

// The bezel's geometry in GUI pixels: side tiles 254 apart drawn 111 outside the edge, top tiles 119
// wide, bottom tiles 228 x 128 standing on the bottom line.
constexpr double kSideStep = 254, kSideOut = 111;
constexpr double kTopTile = 119, kBottomTile = 228, kBottomTileH = 128;

bool ReviewAsked() {
  const nlohmann::json v = CfgGet("reviewRequest", false);
  return v.is_boolean() && v.get<bool>();
}

// The last page has come up.
void LastPageSteps(PhoneInterface& p) {
  if (os_type() == OsType::Android && p.gameOver && TotalStat(STAT_DIST) > kReviewDist && !ReviewAsked()) {
    world().platform->Android_review();
    CfgSet("reviewRequest", true);  // written with the next save
  }
  p.showIcons = true;
  p.moveCamera = false;
  if (p.gameOver) {
    GameClear();  // the dead run goes; the character cards stay
    if (os_type() == OsType::Ios) AdsShowPopup();
  }
}

// The last page has been passed: the player spawns now, in slow motion, while the screen leaves.
void StartRun(PhoneInterface& p) {
  World& w = world();
  p.runStarted = true;
  if (Camera* cam = w.single<Camera>()) {
    cam->useLerp = false;
    if (const KindInfo* k = w.kinds.find<Player>()) cam->track = CameraTrack(*k);
  }
  CameraPan(0, 0, 1, true);
  GameSlowDown(0.5, 120);
  if (Camera* cam = w.single<Camera>()) {
    cam->focusTracked = false;
    cam->alarm[1] = 60;  // easing back, the run's face, the thumbstick, the zoom out
  }
  GameRestart();
  p.hideIn = kHideAfter;
  p.showIcons = false;
}

void NextFrame(PhoneInterface& p, CallSite caller) {
  const int count = int(p.frames.size());
  Log("NextFrame " + std::to_string(p.frame) + " / " + std::to_string(count), true, false, caller);
  // Once the run has started the screen is only waiting to leave: a late tap turns nothing, so it can
  // neither clear the world under the new player nor start a second run.
  if (p.runStarted) return;
  p.playButtonBump = 0.3;
  Sound(sound_page_turn_1, 0, 0.7, 0);
  Sound(sound_page_turn_2);
  p.frame += 1;
  World& w = world();
  if (p.frame < count) {
    p.activeFrame = p.frames[size_t(p.frame)];
    if (const Frame* page = w.get<Frame>(p.activeFrame)) CameraZoom(page->zoomLevel);
  }
  if (p.frame == count - 1) LastPageSteps(p);
  if (p.frame == count) {
    StartRun(p);
  } else if (p.frame > 0 && p.frame - 1 < count) {
    if (Frame* previous = w.get<Frame>(p.frames[size_t(p.frame - 1)])) FrameDisable(*previous);
  }
}

PhoneInterface* NewPhone() {
  World& w = world();
  const Instance* at = w.current();
  return w.create<PhoneInterface>(at ? at->x : 0, at ? at->y : 0);
}

void AddPage(PhoneInterface& p, int type) {
  if (Frame* f = FrameCreate(type)) p.frames.push_back(f->handle());
}

void Piece(const char* name, double x, double y, double xscale = 1, double scale = 1, double alpha = 1) {
  draw_sprite_ext(sprite_find(name), 0, x, y, xscale * scale, scale, 0, c_white, alpha);
}

}  // namespace

void PhoneInterface::Create() { depth = -999; }

void PhoneInterface::Destroy() {
  GameStateSet(GAME_RUNNING);
  world().with<Frame>([](Frame& f) { world().destroy(&f); });
}

void PhoneInterface::EndStep() {
  World& w = world();
  Camera* cam = w.single<Camera>();
  const ViewRect& v = w.view;
  x = CameraCenter();
  y = -1024;
  frameCount = int(frames.size());

  if (!ready) {
    CameraZoom(kPhoneZoom, 0.01);
    if (cam) {
      cam->useLerp = false;
      cam->focusTracked = gameOver;  // the game over keeps following the dead player sideways
    }
    if (!cam || cam->zoom == cam->zoomTarget) {
      frameOffset = Reach(frameOffset, 0, kSlideIn);
      if (frameOffset == 0) {
        ready = true;
        if (gameOver) {
          GameStateSet(GAME_OVER);
          MockupNextFrame();
        }
      }
    }
  }

  if (inputDelay > 0) inputDelay -= 1;
  iconAlpha = Reach(iconAlpha, showIcons ? 0.7 : 0, 0.05);

  if (hideIn > 0 && !hide) {
    hideIn -= 1;
    bool anyInView = false;
    w.with<Frame>([&](Frame& f) { anyInView = anyInView || f.bottom > v.y; });
    // Leaving early once every page has gone up out of the view keeps hideIn where it is.
    if (hideIn == 0 || !anyInView) hide = true;
  }

  if (moveCamera && cam) {
    cam->yoff = cam->tyoff;
    cam->useLerp = false;
  }
  playButtonBump = Reach(playButtonBump, 0, 0.05);

  // Scale: every page fits the screen area; the logo page shrinks into place from its start scale
  // while it is current.
  double maxHeight = 0;
  for (size_t i = 0; i < frames.size(); i++) {
    Frame* f = w.get<Frame>(frames[i]);
    if (!f) continue;
    const double fit =
        std::max(f->width > 0 ? width / f->width : 0, f->height > 0 ? (height + 50) / f->height : 0);
    if (i == 0 && frame == 0) {
      f->scale = Reach(f->scale, fit, 0.05);
    } else {
      f->scale = fit;
    }
    maxHeight = std::max(maxHeight, f->height * f->scale * 1.1);
  }
  // Slots: the current page 40 above the view's middle, the others a page height and a tenth apart.
  const double middle = CameraMiddle();
  for (size_t i = 0; i < frames.size(); i++) {
    Frame* f = w.get<Frame>(frames[i]);
    if (!f) continue;
    f->active = int(i) == frame;
    f->index = int(i);
    f->ty = middle + (double(i) - frame) * maxHeight - kPageAbove;
    if (i == 0 && frame == 0) f->y = f->ty;
    f->visible = !hide;
  }

  if (hide) {
    frameOffset = Reach(frameOffset, kOut, kSlideOut);
    if (frameOffset == kOut) w.destroy(this);
  }
}

void PhoneInterface::DrawEnd() {
  const ViewRect& v = world().view;
  const Camera* cam = world().single<Camera>();
  double spanLeft = v.x, spanRight = v.x + v.w;
  if (cam && cam->orientation != 1) {
    // A wide window shows a phone-shaped span in its middle.
    const double span = 0.72 * v.h, centre = v.x + v.w / 2;
    spanLeft = centre - span / 2;
    spanRight = centre + span / 2;
  }
  const double l = spanLeft + 104 - frameOffset, r = spanRight - 104 + frameOffset;
  const double t = v.y - 4 - frameOffset, b = v.y + v.h + 4 + frameOffset;
  width = r - l + 160;
  height = std::min(b - t - 160, v.h - 160);
}

void PhoneInterface::DrawGui() {
  const World& w = world();
  const Config& cfg = the<Config>();
  const double W = w.guiWidth, H = w.guiHeight, fo = frameOffset;
  const double l = 104 - fo, r = W - 104 + fo, t = -4 - fo, b = H + 4 + fo, centre = W / 2;

  // Sides: enough tiles for the width rule, and for the height too, so a very tall screen has no gap.
  const int sideTiles = std::max(to_int(std::ceil(W / 239)) + 2, to_int(std::ceil(H / kSideStep)) + 1);
  for (int i = 0; i < sideTiles; i++) {
    Piece("sprite_phone_side", l - kSideOut, i * kSideStep);
    Piece("sprite_phone_side", r + kSideOut, i * kSideStep - 5, -1);
  }

  const double span = H > W ? W : W + 2 * fo;
  const double stripEnd = W + fo;
  const int topTiles = to_int(std::ceil(span / 118));
  for (int i = 0; i < topTiles; i++) {
    const double tx = i * kTopTile - fo;
    if (tx < stripEnd - kTopTile) Piece("sprite_phone_top", tx, t);
  }
  const int bottomSprite = sprite_find("sprite_phone_bottom");
  const int bottomTiles = to_int(std::ceil(span / kBottomTile));
  for (int i = 0; i < bottomTiles; i++) {
    const double tx = i * kBottomTile - fo;
    if (tx < stripEnd - 220) {
      Piece("sprite_phone_bottom", tx, b);
    } else {
      // The last tile is cut at the strip's end, its left part standing on the same line.
      draw_sprite_part(bottomSprite, 0, 0, 0, stripEnd - tx, kBottomTileH, tx, b - kBottomTileH);
    }
  }

  Piece("sprite_phone_speaker", centre, t + 32);
  const double buttonScale = 1 + 0.05 * cfg.sin01 + playButtonBump;
  Piece("sprite_phone_button", centre, b - 64, 1, buttonScale);
  Piece("sprite_phone_play", centre, b - 64, 1, buttonScale, std::min(1.0, 1 + 0.3 * cfg.sin005));
  Piece("sprite_phone_top_corner", l, t);
  Piece("sprite_phone_top_corner", r, t, -1);
  Piece("sprite_phone_bottom_corner", l, b);
  Piece("sprite_phone_bottom_corner", r, b, -1);

  if (showIcons) {
    Piece("sprite_phone_battery", r + 30, t + 90, 1, 0.5, iconAlpha);
    if (iconAlpha >= 0.5) {
      // Blinks off while the clock is above one half.
      Piece("sprite_phone_battery_bar", r + 40, t + 90, 1, 0.5,
            std::clamp(1 - std::round(cfg.sin005), 0.0, 1.0));
    }
    Piece("sprite_phone_no_service", l, t + 90, 1, 0.5, iconAlpha);
  }
}

void MockupShowGameStart() {
  PhoneInterface* p = NewPhone();
  if (!p) return;
  CameraZoom(0.4, 0.05, true);  // the screen then eases it to 0.5
  the<Game>().gameZoomTarget = 0.5;
  p->frame = 0;  // the logo page is current from the start, with no zoom of its own
  AddPage(*p, FRAME_LOGO);
  Config& cfg = the<Config>();
  if (cfg.firstTime) {
    cfg.firstTime = false;
    AddPage(*p, FRAME_CONTROLS);
  } else {
    AddPage(*p, FRAME_CHARACTERS);
  }
  p->activeFrame = p->frames.empty() ? noone : p->frames.front();
  p->frameCount = int(p->frames.size());
}

void MockupShowGameOver() {
  InputDelay(60);
  PhoneInterface* p = NewPhone();
  if (!p) return;
  p->gameOver = true;
  p->frame = -1;  // the screen turns to the score page by itself once it is in place
  AddPage(*p, FRAME_SCORE);
  AddPage(*p, FRAME_CHARACTERS);
}

void MockupNextFrame() {
  const CallSite here = CallSite::current();
  world().with<PhoneInterface>([&](PhoneInterface& p) { NextFrame(p, here); });
}

Frame* FrameCreate(int type, const nlohmann::json& data, const Instance* at) {
  World& w = world();
  if (!at) at = w.current();
  Frame* f = w.create<Frame>(at ? at->x : 0, at ? at->y : 0);
  if (!f) return nullptr;
  f->type = type;
  f->data = data;
  FrameSetup(*f);
  return f;
}

void MockupShowFrame(int index, int) {
  const double h = world().view.h;
  world().with<PhoneInterface>([&](PhoneInterface& p) { p.frameOffset = h * (index + 1); });
}
