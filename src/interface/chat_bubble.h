#pragma once
#include <string>
#include <string_view>

#include "engine/ds_store.h"
#include "engine/instance.h"
#include "interface/line_list.h"

// A short upper-cased text in an amber box that hangs above (or below) its owner, follows it, stays
// inside the view and goes away after a while. Drawn in the draw-end layer in world units; takes no input.
// Frames, whatever the time scale. Every bubble the game makes is a MyChatBubble; code that looks for
// any bubble walks the whole ChatBubble family.
class ChatBubble : public Instance, public LineList {
 public:
  void Create() override;
  void Alarm(int n) override;
  // The family's own look (never made by the game): the whole text with "#" as line breaks, turned
  // with the owner, without a box.
  void EndStep() override;
  void DrawEnd() override;

  Handle owner = noone;
  std::string type = "chat";  // "chat", "tip", "card" or an information tip's type
  std::string text;           // what it was made with; its length sets the duration
  bool hide = false;          // going; never cleared
  double duration = 240;      // frames left; -1 no limit
  double minDuration = 120;
  double scale = 0.1, scaleMax = 1;
  double alpha = 0;
  double dist = 64;           // world units from the owner's origin to the box's near edge
  double vdir = 1;            // 1 above the owner, -1 below
  double distx = 0;           // the sideways push when no side of the view holds it
  double xpush = 0, ypush = 0;
  double width = 0, height = 0, halfHeight = 0;
  double maxWidth = 256;      // wrap width of text entries, before scaling
  double padd = 8;            // half of it lies between the box's top and the first line
  int bgColor = 52479;
  bool hideOnLeave = false;   // goes at its first end step: the owner's hover is not followed
  double nextAct = 0;         // frames to linger at scale 0 before it is destroyed
  int steps = 0;              // end steps run
  double left = 0, top = 0, right = 0, bottom = 0;
  // Kept for callers that set them; nothing draws them.
  double triangleX = 0;
  bool showTriangle = true, showBorder = true;
  int borderColor = 8085111, textColor = 8085111;
};

class MyChatBubble : public ChatBubble {
 public:
  void Create() override;
  void EndStep() override;
  void Draw() override {}
  void DrawEnd() override;
};

// A bubble over owner (nullptr: none), dist world units above it. An owner's showing tip or card bubble
// refuses it (no instance); its other bubbles go when replace is set, and refuse it otherwise. Every
// bubble walked before the answer moves one depth step back. The new bubble, or nullptr.
MyChatBubble* Chat(Instance* owner, std::string_view text = "", double dist = 0, bool replace = true);
// A hover tip: a bubble that goes as soon as its owner is not hovered.
MyChatBubble* Tip(Instance* owner, std::string_view text, double dist = 80);
// An information tip of a type ("perk" with a map, "eainfo" with a list); nullptr when the owner already
// has any bubble.
MyChatBubble* InfoTip(Instance* owner, const std::string& type = "card", int data = kNoDs, double dist = 80);
// Every bubble but except starts going.
void ChatsClear(Handle except = noone);
// A box with a rounded border around (x, y): border pieces tinted colour, filled with fill unless it is
// -1, at the opacity of the drawing instance's sprite.
void BorderDraw(double x, double y, double width, double height, int colour = 0, int fill = -1);
