#include "platform/sim/autopilot_pages.h"

#include "engine/world.h"
#include "gameplay/run/game.h"
#include "interface/phone_interface.h"
#include "interface/score_widget.h"

namespace {
constexpr int kLookFrames = 45;  // how long a page is looked at before the tap
constexpr int kHoldFrames = 2;   // a tap's press lasts this many frames

// The bezel's play button in window pixels: 64 GUI pixels above the bezel's bottom line.
void PointAtPlayButton(World& w, const PhoneInterface& p) {
  const double guiH = w.guiHeight > 0 ? w.guiHeight : 1;
  const double y = (guiH + 4 + p.frameOffset - 64) * w.windowHeight / guiH;
  w.input.SetMouse(w.windowWidth / 2.0, y);
}
}  // namespace

bool AutopilotTapPages(World& w, AutopilotPages& state) {
  const PhoneInterface* p = w.first<PhoneInterface>();
  if (!p) {
    state = {};
    return false;
  }
  if (state.held > 0) {
    if (--state.held == 0) {
      PointAtPlayButton(w, *p);
      w.input.SetButton(0, false);
    }
    return true;
  }
  const Game* g = w.single<Game>();
  const bool takesTaps =
      p->ready && p->hideIn == 0 && !p->hide && !p->runStarted && (!g || g->ignoreInput == 0);
  // A person watches the score count up before going on (a plate that is not shown does not count).
  bool counting = false;
  w.with<ScoreWidget>([&](const ScoreWidget& s) {
    counting = counting || (s.interactive && s.scoreCounter != s.totalScore);
  });
  if (!takesTaps || counting) {
    state.wait = kLookFrames;
    return true;
  }
  if (state.wait > 0) {
    state.wait -= 1;
    return true;
  }
  PointAtPlayButton(w, *p);
  w.input.SetButton(0, true);
  state.held = kHoldFrames;
  state.wait = kLookFrames;
  return true;
}
