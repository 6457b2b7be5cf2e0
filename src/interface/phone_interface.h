#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/handle.h"
#include "engine/instance.h"
#include "interface/pages.h"

// The phone screen of the title and the game over: a bezel in the GUI layer and, inside it, a stack of
// pages gliding past while the camera zooms close. It owns the page list, lays the pages out every frame,
// slides the bezel in (once the zoom has arrived) and out (once the run has started), and when it is gone
// the state becomes "running": the run proper begins then. At most one exists.
class PhoneInterface : public Instance {
 public:
  void Create() override;
  void Destroy() override;
  void EndStep() override;
  void DrawEnd() override;  // measures the screen area; draws nothing
  void DrawGui() override;  // the bezel

  bool gameOver = false;       // the game-over screen, not the title
  std::vector<Handle> frames;  // the pages, in the order they are shown
  int frame = -1;              // the current page; -1 before the first; the page count once all are passed
  int frameCount = 0;          // pages, as counted at the last end step
  Handle activeFrame = noone;  // the current page instance
  bool ready = false;          // the first zoom and the slide-in are done; never reset
  bool moveCamera = true;      // the camera sits on its target without easing
  int hideIn = 0;              // frames before it leaves; while 0 a tap may turn the page
  bool hide = false;           // leaving: pages hidden, the bezel sliding out
  bool runStarted = false;     // the last page was passed; no later tap turns a page
  // How far the bezel is pushed out on every side: 256 out of sight, 0 in place. GUI pixels for the
  // bezel, world units added to the screen's width.
  double frameOffset = 256;
  bool showIcons = false;        // the status icons fade in
  double iconAlpha = -2;         // below 0 nothing shows, so the icons wait 40 frames
  double playButtonBump = 0;     // extra scale of the play button, given by a page turn
  double width = 0, height = 0;  // the screen area in world units, measured in the draw-end pass
  double bottomHeight = 200;  // GUI pixels: the band around the play button where a tap always turns the page
  int inputDelay = 0;         // counted down; nothing reads it
};

// The title screen: the logo page, then the controls page on a first start, else the characters page.
void MockupShowGameStart();
// The game-over screen: input held for 60 frames, then the score page and the characters page.
void MockupShowGameOver();
// Turns every phone screen one page; passing the last page starts the run.
void MockupNextFrame();
// A new page of that type at the position of `at` (the running instance when none is given), filled.
Frame* FrameCreate(int type, const nlohmann::json& data = nullptr, const Instance* at = nullptr);
// Pushes every phone screen's bezel out by (index + 1) view heights. Nothing calls it.
void MockupShowFrame(int index, int unused = 1);
