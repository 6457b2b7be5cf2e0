/*
 * Exercises the speech bubbles that hang over an owner: when a new one may replace an old one, how
 * long it shows, where it stands, how its lines are laid out, and the bordered box drawn from
 * sprite pieces. A test puts an owner and a bubble into the fixture's world, then either runs
 * whole frames or calls the bubble's EndStep by hand. It then reads the bubble's fields or the
 * draw commands recorded in w.draw. A bubble destroys itself when it has faded, so tests that run
 * that far hold its handle and not just the pointer.
 */
#include "interface/chat_bubble.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/world.h"
#include "foundation/ds_helpers.h"
#include "interface/ui_fixture.h"
#include "interface/widgets.h"

namespace {

class ChatBubbleTest : public UiTest {
 protected:
  // An owner that stays where it is put.
  Instance* Owner(double x = 600, double y = -2000) { return w.create<Element>(x, y); }
  // Runs frames until the bubble is gone (at most `limit`), and says how many it took.
  int FramesUntilGone(Handle h, int limit = 400) {
    // Existence is checked before each frame, so a bubble that is already gone gives 0. One that
    // never goes gives `limit`, which then fails the caller's exact comparison instead of hanging
    // the test.
    int n = 0;
    while (w.exists(h) && n < limit) {
      RunFrames(1);
      n++;
    }
    return n;
  }
  // The whole string must match, and bubbles store their text in upper case: look for "HELLO?",
  // not "Hello?".
  bool DrawnText(const std::string& text) {
    for (const DrawCmd* t : Commands(DrawCmd::Text))
      if (w.draw.text(*t) == text) return true;
    return false;
  }
  // The pointers point into the list kept by w.draw, in list order, so use them before anything is
  // drawn or reset again.
  std::vector<const DrawCmd*> Commands(DrawCmd::Type type) {
    std::vector<const DrawCmd*> out;
    for (const DrawCmd& c : w.draw.commands())
      if (c.type == type) out.push_back(&c);
    return out;
  }
};

TEST_F(ChatBubbleTest, WhatAnOwnersBubbleDoesToANewChat) {
  struct Case {
    const char* name;
    // Makes the bubble the owner has before the call under test.
    std::function<ChatBubble*(Instance*)> existing;  // nullptr: none
    bool replace;
    // `made` says whether the new Chat returns a bubble; `oldGoing` is the old bubble's `hide`
    // afterwards, which is also true when it was going before the call.
    bool made, oldGoing;
  };
  auto chat = [](Instance* o) -> ChatBubble* { return Chat(o, "old", 0); };
  // `hide` is set by hand and no frame runs, so the bubble is on its way out but still exists. It
  // goes on counting as the owner's bubble until it is destroyed.
  auto going = [](Instance* o) -> ChatBubble* {
    ChatBubble* b = Chat(o, "old", 0);
    b->hide = true;
    return b;
  };
  auto tip = [](Instance* o) -> ChatBubble* { return Tip(o, "tip"); };
  auto card = [](Instance* o) -> ChatBubble* { return InfoTip(o); };
  const Case cases[] = {
      {"none, replace", nullptr, true, true, false},
      {"none, keep", nullptr, false, true, false},
      {"chat showing, replace: it goes", chat, true, true, true},
      {"chat showing, keep: refused", chat, false, false, false},
      {"chat going, keep: refused all the same", going, false, false, true},
      {"chat going, replace", going, true, true, true},
      {"tip, replace: refused and the tip stays", tip, true, false, false},
      {"tip, keep", tip, false, false, false},
      {"card, replace", card, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Instance* owner = Owner();
    ChatBubble* old = c.existing ? c.existing(owner) : nullptr;
    // Read before the two later Chat calls, because each of them changes it.
    const double oldDepth = old ? old->depth : 0;
    // A bubble of another owner is only moved back.
    ChatBubble* stranger = Chat(Owner(100, -2000), "other", 0);
    // A refused Chat returns null, so `made` is tested before it is used.
    MyChatBubble* made = Chat(owner, "new", 0, c.replace);
    EXPECT_EQ(made != nullptr, c.made);
    if (old) {
      EXPECT_EQ(old->hide, c.oldGoing);
    }
    EXPECT_FALSE(stranger->hide);
    if (made) {
      EXPECT_EQ(made->depth, -9999);
      EXPECT_EQ(made->owner, owner->handle());
      if (old) {
        // A chat starts at depth -9999 and gains 1 with each later one: the stranger's makes the
        // old bubble -9998, the new one -9997. The newest therefore keeps the lowest depth.
        EXPECT_EQ(old->depth, oldDepth + 2) << "stepped back once by each later Chat";
      }
    }
    // This takes the old, the new and the stranger's bubble alike, so the next case starts with
    // none.
    w.with<ChatBubble>([&](ChatBubble& b) { w.destroy(&b); });
    w.destroy(owner);
  }
  // Without an owner no bubble is made; the call returns null instead of reading through the
  // pointer.
  EXPECT_EQ(Chat(nullptr, "nobody"), nullptr);
}

TEST_F(ChatBubbleTest, HowLongABubbleShows) {
  struct Case {
    const char* text;
    int showing;  // frames after its alarm
  };
  // The empty text still shows for 60 frames, the same as the six-character one, while 20
  // characters give 180.
  for (const Case& c : {Case{"", 60}, Case{"HELLO?", 60}, Case{"twenty characters!!!", 180}}) {
    SCOPED_TRACE(c.text);
    MyChatBubble* b = Chat(Owner(), c.text, 256);
    // Taken while the bubble exists, since `b` dangles once the fade has ended.
    const Handle h = b->handle();
    EXPECT_FALSE(b->visible);
    RunFrames(1);  // the alarm rings in the first frame
    EXPECT_TRUE(b->visible);
    // The frame in which the alarm rings already uses up one frame of the time: 60 leaves 59.
    EXPECT_EQ(b->duration, c.showing - 1);
    // With 60: one frame has run, 58 more make 59 and the bubble still shows, and the 60th sets
    // `hide`. The fade is counted from the frame after that.
    RunFrames(c.showing - 2);
    EXPECT_FALSE(b->hide);
    RunFrames(1);
    EXPECT_TRUE(b->hide);
    EXPECT_EQ(FramesUntilGone(h), 8) << "0.9 down to 0.1 by 0.1 a frame";
  }
}

TEST_F(ChatBubbleTest, HelloIsDrawnFromTheNextFrameAboveItsOwner) {
  Instance* owner = Owner(600, -2000);
  MyChatBubble* b = Chat(owner, "Hello?", 256);
  EXPECT_EQ(b->lines.size(), 1u);
  EXPECT_EQ(b->Text(0), "HELLO?");
  RunFrames(1);
  EXPECT_FALSE(DrawnText("HELLO?")) << "not drawn in the frame it is made";
  RunFrames(1);
  EXPECT_TRUE(DrawnText("HELLO?"));
  const DrawCmd* box = nullptr;
  // The box is recognised by its colour among the other rectangles; if several match, the last one
  // is taken.
  for (const DrawCmd* r : Commands(DrawCmd::Rect))
    if (r->color == 52479) box = r;
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->alpha, 0.3, 1e-6);
  // A Rect command holds left, top, right and bottom in f[0] to f[3].
  EXPECT_NEAR(box->f[3] - box->f[1], 38, 1e-3);
  // The box's lower edge is 256 above the owner, the offset given to Chat, and its middle another
  // 19 (half of 38) higher: 256 + 19 = 275.
  EXPECT_NEAR((box->f[1] + box->f[3]) / 2, -2000 - 275, 1e-3);
  const double textW = string_width_ext("HELLO?", -1, 256);
  // The minimum of 96 applies before the scale of 0.9, so the narrowest box is 86.4 wide and not
  // 96.
  EXPECT_NEAR(box->f[2] - box->f[0], std::max(96.0, textW) * 0.9, 1e-3);
  // Two frames have run already, so these five make seven.
  RunFrames(5);
  EXPECT_EQ(b->alpha, 1) << "opaque from its seventh end step";

  // It follows its owner.
  owner->x = 500;
  owner->y = -2100;
  // One frame is enough: the bubble reads its owner's position in the same frame, without lagging
  // behind.
  RunFrames(1);
  EXPECT_EQ(b->x, 500);
  EXPECT_EQ(b->y, -2100 - 275);
}

TEST_F(ChatBubbleTest, ItIsKeptInsideTheView) {
  struct Case {
    const char* name;
    double ox, oy;  // owner, relative to the view's top-left
    // 1 hangs the bubble above its owner, -1 below.
    double vdir;
    std::function<void(const ChatBubble&, const ViewRect&)> check;
  };
  const Case cases[] = {
      {"inside: no push", 600, 1000, 1,
       [](const ChatBubble& b, const ViewRect&) {
         EXPECT_EQ(b.xpush, 0);
         EXPECT_EQ(b.ypush, 0);
       }},
      {"at the right edge: 5 inside", 1190, 1000, 1,
       [](const ChatBubble& b, const ViewRect& v) { EXPECT_NEAR(b.right, v.x + v.w - 5, 1e-6); }},
      {"at the left edge: 5 inside", 10, 1000, 1,
       [](const ChatBubble& b, const ViewRect& v) { EXPECT_NEAR(b.left, v.x + 5, 1e-6); }},
      {"above the top: 16 inside", 600, 100, 1,
       [](const ChatBubble& b, const ViewRect& v) { EXPECT_NEAR(b.top, v.y + 16, 1e-6); }},
      {"in the top-right corner: both", 1195, 40, 1,
       [](const ChatBubble& b, const ViewRect& v) {
         EXPECT_NEAR(b.right, v.x + v.w - 5, 1e-6);
         EXPECT_NEAR(b.top, v.y + 16, 1e-6);
       }},
      {"below the bottom, hanging above: its top 16 above the bottom", 600, 2200, 1,
       [](const ChatBubble& b, const ViewRect& v) { EXPECT_NEAR(b.top, v.y + v.h - 16, 1e-6); }},
      {"below the bottom, hanging below: its bottom 16 inside", 600, 1900, -1,
       [](const ChatBubble& b, const ViewRect& v) { EXPECT_NEAR(b.bottom, v.y + v.h - 16, 1e-6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view's right edge is at 1200 and its bottom at -3000 + 1920 = -1080. An owner at 600,
    // 100 has y -2900, so a box 38 tall and 64 above it would have its top at -3002; the check
    // wants -2984.
    w.view = ViewRect{0, -3000, 1200, 1920};
    Instance* owner = Owner(w.view.x + c.ox, w.view.y + c.oy);
    MyChatBubble* b = Chat(owner, "A long line of chat", 64);
    // Set before the first EndStep, as that is the call that places the bubble.
    b->vdir = c.vdir;
    b->EndStep();  // placed over its owner
    b->EndStep();  // judged where it now stands
    c.check(*b, w.view);
    // A push moves both edges together; it never squeezes the box.
    EXPECT_NEAR(b->bottom - b->top, 38, 1e-9);
    w.destroy(b);
    w.destroy(owner);
  }
}

TEST_F(ChatBubbleTest, APushFromTheTopStaysOnceTheOwnerIsBackInView) {
  w.view = ViewRect{0, -3000, 1200, 1920};
  Instance* owner = Owner(600, -3000 + 100);
  MyChatBubble* b = Chat(owner, "HELLO?", 64);
  b->EndStep();
  b->EndStep();
  // Unpushed, the top would be -2900 - 64 - 38 = -3002. Keeping it 16 inside the view at -2984
  // takes a push of 18.
  const double push = b->ypush;
  EXPECT_GT(push, 0);
  owner->y = -2000;
  // Two end steps again, so that the position is both renewed and judged with the owner well
  // inside the view.
  b->EndStep();
  b->EndStep();
  EXPECT_EQ(b->ypush, push);
  // The old push is still added: -2000 - 64 - 38 + 18 = -2084.
  EXPECT_NEAR(b->top, -2000 - 64 - 38 + push, 1e-9);
}

TEST_F(ChatBubbleTest, ABubbleOutlivesItsOwnerWhereItStood) {
  Instance* owner = Owner(600, -2000);
  MyChatBubble* b = Chat(owner, "HELLO?", 256);
  const Handle h = b->handle();
  RunFrames(10);
  const double x = b->x, y = b->y;
  w.destroy(owner);
  RunFrames(30);
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(b->y, y);
  EXPECT_FALSE(b->hide);
  // Losing the owner does not stop the clock. 10 + 30 of the 60 frames have run, so 20 remain, and
  // then the 8 frames of the fade: 28.
  EXPECT_EQ(FramesUntilGone(h), 60 - 40 + 8);
}

TEST_F(ChatBubbleTest, TwoTextLinesStackOnABoxThatStays38Tall) {
  Instance* owner = Owner(600, -2000);
  MyChatBubble* b = Chat(owner, "first", 64);
  ChatAddLine(*b, "a second and longer line", 0, 0.5);
  ChatAddLine(*b, "");
  ChatAddIcon(*b, sprite_find("sprite_ui_gems"), 0.5);
  EXPECT_EQ(b->lineCount, 3) << "an empty text adds nothing; an icon always does";
  RunFrames(3);
  // Measured in upper case, since that is how the bubble stores and draws its lines.
  const double w0 = string_width_ext("FIRST", -1, 256), w1 = string_width_ext("A SECOND AND LONGER LINE", -1, 256);
  EXPECT_NEAR(b->width, std::max({96.0, std::max(96.0, w0) * 0.9, w1 * 0.5}) * 0.9, 1e-9)
      << "the first entry's width meets the scale twice";
  // Three entries do not make the box taller than one does.
  EXPECT_EQ(b->height, 38);
  EXPECT_NEAR(b->heights[2], 64, 1e-9) << "a sprite entry: 128 times its scale, not the bubble's";
  // Holds the y of each text in drawing order, so the difference below is the step from the first
  // line to the second.
  std::vector<double> ys;
  for (const DrawCmd* t : Commands(DrawCmd::Text))
    if (w.draw.text(*t) == "FIRST" || w.draw.text(*t) == "A SECOND AND LONGER LINE") ys.push_back(t->f[1]);
  ASSERT_EQ(ys.size(), 2u);
  // A line starts where the height of the one before it ends.
  EXPECT_NEAR(ys[1] - ys[0], b->heights[0], 1e-3);
  EXPECT_NEAR(ys[0], b->top, 1e-3) << "no padding in the box";
}

TEST_F(ChatBubbleTest, TipsAndInformationTipsGoBeforeTheyAreSeen) {
  Instance* owner = Owner();
  MyChatBubble* tip = Tip(owner, "a tip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->type, "tip");
  // The duration is below zero from the start, so the tip has no frames to show and is already
  // going after its first.
  EXPECT_EQ(tip->duration, -1);
  EXPECT_EQ(tip->scaleMax, 0.7);
  RunFrames(1);
  EXPECT_TRUE(tip->hide);
  // The tip has `hide` set but still exists, and that is enough to refuse another.
  EXPECT_EQ(InfoTip(owner), nullptr) << "the owner already has a bubble";

  Instance* other = Owner(300, -2000);
  MyChatBubble* plain = Chat(other, "plain chat");
  EXPECT_EQ(InfoTip(other), nullptr) << "even a plain chat bubble";
  w.destroy(plain);

  // The tip's lines come from this map: its name, then the kind passed to InfoTip, then its info,
  // each in upper case.
  const int perk = ds_pairs("name", "Magnet", "info", "Pulls gems in");
  Instance* third = Owner(900, -2000);
  MyChatBubble* info = InfoTip(third, "perk", perk);
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(info->lineCount, 3);
  EXPECT_EQ(info->Text(0), "MAGNET");
  EXPECT_EQ(info->Text(1), "PERK");
  EXPECT_EQ(info->colors[1], 11700582);
  EXPECT_EQ(info->Text(2), "PULLS GEMS IN");
  EXPECT_EQ(info->colors[2], 4210752);

  // For "eainfo" the data is a list instead of a map. Its entry stands between a fixed heading and
  // a fixed closing line, so one entry gives three lines.
  const int updates = w.ds.CreateList();
  w.ds.list(updates)->items.push_back(DsValue{"new hats"});
  Instance* fourth = Owner(900, -1500);
  MyChatBubble* news = InfoTip(fourth, "eainfo", updates);
  ASSERT_NE(news, nullptr);
  ASSERT_EQ(news->lineCount, 3);
  EXPECT_EQ(news->Text(0), "LATEST UPDATES");
  EXPECT_EQ(news->Text(1), "NEW HATS");
  EXPECT_EQ(news->Text(2), "READ MORE");
  // The bubble itself is still made when there is no data, so the result is not null.
  EXPECT_EQ(InfoTip(Owner(100, -1500), "perk", kNoDs)->lineCount, 0) << "no data, no lines";

  // A plain chat has its box in the draw list by its second frame, so three frames would be enough
  // for one of these to appear.
  RunFrames(3);
  for (const DrawCmd* r : Commands(DrawCmd::Rect)) EXPECT_NE(r->color, 52479) << "none is ever drawn";
}

TEST_F(ChatBubbleTest, ClearingSendsEveryBubbleButOneAway) {
  MyChatBubble* a = Chat(Owner(100, -2000), "a");
  MyChatBubble* b = Chat(Owner(300, -2000), "b");
  // Clearing marks bubbles as going and does not destroy them at once, so both pointers can still
  // be read.
  ChatsClear(b->handle());
  EXPECT_TRUE(a->hide);
  EXPECT_FALSE(b->hide);
}

TEST_F(ChatBubbleTest, TheBorderedBoxLaysItsPiecesAroundTheBox) {
  const int corner = sprite_find("sprite_chat_corner"), side = sprite_find("sprite_chat_side");
  const int white = sprite_find("sprite_white_64");
  w.draw.Reset();
  // 100 x 52 about (500, 300): left 450, top 274, right 550, bottom 326.
  BorderDraw(500, 300, 100, 52, 255, 65535);
  // A sprite that is neither corner nor side lands in `fills`, so an unexpected piece breaks the
  // count of one below.
  std::vector<const DrawCmd*> corners, sides, fills;
  for (const DrawCmd* s : Commands(DrawCmd::Sprite)) {
    (s->id == corner ? corners : s->id == side ? sides : fills).push_back(s);
    if (s->id != white) {
      // The first colour goes to the border pieces, the second to the fill.
      EXPECT_EQ(s->color, 255);
    }
  }
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0]->id, white);
  EXPECT_EQ(fills[0]->color, 65535);
  EXPECT_FLOAT_EQ(fills[0]->f[1], 450);
  // The fill is the white sprite, 64 wide, stretched to the box's 100.
  EXPECT_FLOAT_EQ(fills[0]->f[3], 100.0f / 64);
  ASSERT_EQ(corners.size(), 4u);
  // The border stands 2 outside the box: 550 + 2 and 326 + 2. The scale of -1 both ways mirrors
  // one corner sprite into the opposite corner.
  EXPECT_FLOAT_EQ(corners[3]->f[1], 552);
  EXPECT_FLOAT_EQ(corners[3]->f[2], 328);
  EXPECT_FLOAT_EQ(corners[3]->f[3], -1);
  EXPECT_FLOAT_EQ(corners[3]->f[4], -1);
  // Sides: (52 - 24) / 14 + 1 = 3 a side; tops: (100 - 24) / 14 = 5 whole pieces and one of 10 / 14.
  ASSERT_EQ(sides.size(), 2u * 3 + 2u * 5 + 2);
  // The upright pieces come in pairs, one for each side, so index 4 is the third piece of its
  // side, two steps of 14 down. Drawn one side after the other, index 4 would be only one step
  // down.
  EXPECT_FLOAT_EQ(sides[4]->f[2], 274 - 2 + 13 + 28);
  // The last pair holds the shortened pieces of the top and bottom, which is why the index counts
  // from the end.
  const DrawCmd* lastTop = sides[sides.size() - 2];
  EXPECT_FLOAT_EQ(lastTop->f[1], 450 - 2 + 12 + 70);
  // The run between the corners goes from 450 - 2 + 12 = 460 to 552 - 12 = 540. Five pieces of 14
  // cover 70 of those 80, and 10 are left. The piece is the side sprite turned by 90 degrees, so
  // its length is set by the y scale in f[4].
  EXPECT_FLOAT_EQ(lastTop->f[4], 10.0f / 14);
  EXPECT_FLOAT_EQ(lastTop->f[5], 90);

  // Drops the first box's commands, whose white fill would fail the check below.
  w.draw.Reset();
  BorderDraw(500, 300, 100, 52);
  for (const DrawCmd* s : Commands(DrawCmd::Sprite)) EXPECT_NE(s->id, white) << "no fill by default";
}

}  // namespace
