/*
 * Makes, lays out, draws and retires the text bubbles that belong to an instance. Chat retires the
 * owner's older bubbles or yields to them, then creates the new one; Tip and InfoTip call it and
 * adjust the result. The alarm then turns the text's length into a duration and makes the bubble
 * visible. Each end step measures the lines, follows the owner and counts down, and the draw-end
 * handlers use the stored result. Leaving runs through the hide flag: once it is set, ShrinkAway
 * destroys the bubble some end steps later.
 */
#include "interface/chat_bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/draw.h"
#include "engine/math.h"
#include "engine/text.h"
#include "engine/world.h"
#include "foundation/draw_helpers.h"
#include "foundation/ds_helpers.h"
#include "foundation/easing.h"
#include "foundation/helpers.h"

namespace {

constexpr int kSteelBlue = 11700582;
constexpr int kDarkGrey = 4210752;
constexpr double kBubbleDepth = -9999;
constexpr double kHalfHeight = 19;  // the box is 38 units tall whatever its lines
constexpr double kMinWidth = 96;
constexpr double kSideInset = 5, kEdgeInset = 16;
// 0.9 less 0.1 eight times falls a hair above 0.1; a going bubble is gone on that step all the same.
constexpr double kScaleSlack = 1e-9;

// Shrinks a going bubble; true once it is destroyed.
bool ShrinkAway(ChatBubble& b) {
  b.scale = Reach(b.scale, 0, 0.1);
  if (b.scale > 0.1 + kScaleSlack) return false;
  // With nextAct 3 the bubble drops to scale 0 now, waits, and is destroyed two steps later; with
  // 0 it is destroyed at once.
  if (b.nextAct > 0) {
    b.scale = 0;
    if (--b.nextAct > 0) return false;
  }
  world().destroy(&b);
  return true;
}

// Bubbles that are already shrinking count too, since hide is not looked at.
bool OwnedBubbleOf(Handle owner) {
  bool any = false;
  world().with<ChatBubble>([&](ChatBubble& b) { any = any || b.owner == owner; });
  return any;
}

}  // namespace

void ChatBubble::Create() {
  minDuration = 120;
  padd = 8;
  dist = 64;
  scale = 0.1;
  scaleMax = 1;
  visible = false;  // seen from its alarm on
  // The wait lets the maker set text and duration after create() returns and before Alarm reads
  // them.
  alarm[0] = 1;
}

void ChatBubble::Alarm(int n) {
  if (n != 0) return;
  // Twenty code points give 180 frames, five give 45 and are raised to minDuration. A duration of
  // -1 is left alone, and the countdown in EndStep then never starts.
  if (duration != -1) duration = std::max(minDuration, 9.0 * double(CodePoints(text)));
  visible = true;
}

void ChatBubble::EndStep() {
  Instance* o = world().get(owner);
  if (!hide) scale = Reach(scale, scaleMax, 0.1);
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '#', '\n');
  width = (string_width(shown) + 2 * padd) * scale;
  height = (string_height(shown) + 2 * padd) * scale;
  if (o) {
    // The centre lies on the owner's own upward axis, so a tilted owner carries the bubble round
    // with it. Half the height is added so that dist reaches the near edge, not the centre.
    const double d = dist + height / 2, a = 90 + o->image_angle;
    x = o->x + lengthdir_x(d, a);
    y = o->y + lengthdir_y(d, a);
    image_angle = o->image_angle;
  }
  if (hide || !o) depth += 1;
  if (hide) {
    // Stays the last action of the step, because the bubble may be destroyed here.
    ShrinkAway(*this);
  } else if (duration > 0 && --duration <= 0) {
    hide = true;
  }
}

void ChatBubble::DrawEnd() {
  if (!world().exists(owner)) return;
  std::string shown = text;
  std::replace(shown.begin(), shown.end(), '#', '\n');
  const DrawState saved = world().drawState;
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Middle);
  draw_set_colour(c_black);
  draw_text_transformed(x, y, shown, scale, scale, image_angle);
  world().drawState = saved;
}

void MyChatBubble::Create() {
  ChatBubble::Create();
  minDuration = 60;
  padd = 0;
  scale = 0.2;
  scaleMax = 0.9;
}

void MyChatBubble::EndStep() {
  bgColor = kAmber;

  // The box takes its full size at once and only fades in: alpha gains 0.15 a step and is full on
  // the seventh.
  if (!hide) {
    alpha = Reach(alpha, 1, 0.15);
    scale = scaleMax;
  } else if (ShrinkAway(*this)) {
    return;
  }

  // Rebuilt from zero each step, because the scale changes while the bubble shrinks. Sprite
  // entries do not widen the box.
  width = height = 0;
  for (int i = 0; i < lineCount; i++) {
    const double s = scales[size_t(i)];
    double h = 0;
    if (IsText(i)) {
      const TextSize t = MeasureText(world().textMetrics(), draw_get_font(), Text(i), -1, maxWidth);
      // The running width is multiplied again with every text entry.
      width = std::max({kMinWidth, width, t.width * s}) * scale;
      h = t.height * s * scale;
    } else {
      h = 128 * s;
    }
    // Only DrawEnd uses these heights, to move from one line to the next; the box keeps its fixed
    // height.
    heights[size_t(i)] = h + adjusts[size_t(i)];
  }
  height = 2 * kHalfHeight;
  halfHeight = kHalfHeight;

  // Kept inside the view, judged from where the bubble stood before it follows its owner.
  const ViewRect& v = world().view;
  const double L = v.x, T = v.y, R = v.x + v.w, B = v.y + v.h;
  if (x + width / 2 > R - kSideInset) {
    // With the view's right edge at 1000, x at 950 and a width of 200, the push is 995 - 1050 =
    // -55, which puts the box's right edge at 995. The right side is tested first and wins when
    // both sides overflow.
    xpush = R - kSideInset - (x + width / 2);
  } else if (x - width / 2 < L + kSideInset) {
    xpush = L + kSideInset - (x - width / 2);
  } else {
    xpush = distx;
  }
  const double farEdge = y - kHalfHeight * vdir, nearEdge = y + kHalfHeight * vdir;
  if (farEdge < T) {
    // For a bubble above its owner whose top is 10 units over the view's edge, the push is 26,
    // leaving a gap of 16.
    ypush = std::fabs(farEdge - T) + kEdgeInset;
  } else if (nearEdge > B) {
    ypush = B - y + kHalfHeight * vdir - kEdgeInset;
  }  // otherwise a push once given stays

  if (const Instance* o = world().get(owner)) {
    x = o->x;
    // With vdir 1 and dist 80 the centre sits 99 units above the owner's origin. Without an owner
    // the bubble stays where it was and still counts down.
    y = o->y - vdir * (dist + kHalfHeight);
    image_angle = 0;
  }

  top = y - kHalfHeight + ypush;
  bottom = y + kHalfHeight + ypush;
  left = x - width / 2 + xpush;
  right = x + width / 2 + xpush;

  if (hideOnLeave && !hide) {
    depth += 1;
    hide = true;
  }
  // Shrinking starts at the next end step; from scale 0.9 it takes eight steps until the bubble is
  // destroyed.
  if (duration > 0 && --duration <= 0) hide = true;
  steps++;
}

void MyChatBubble::DrawEnd() {
  // After one end step alpha is only 0.15; after two it is 0.3 and drawing begins. The scale test
  // hides a bubble that lingers at scale 0.
  if (alpha <= 0.2 || scale <= 0 || steps <= 1) return;
  World& w = world();
  const double cx = x + xpush, cy = y + ypush;
  w.draw.Rect(cx - width / 2, cy - height / 2, cx + width / 2, cy + height / 2, bgColor, alpha, false);

  const DrawState saved = w.drawState;
  draw_set_halign(HAlign::Center);
  draw_set_valign(VAlign::Top);
  double lineTop = cy - height / 2 + padd / 2;
  for (int i = 0; i < lineCount; i++) {
    const double s = scales[size_t(i)] * scale;
    if (IsText(i)) {
      draw_set_colour(colors[size_t(i)]);
      draw_set_alpha(1);  // the text is not faded, only the box and the sprites
      draw_text_ext_transformed(cx, lineTop, Text(i), -1, maxWidth, s, s, 0);
    } else {
      draw_sprite_ext(Sprite(i), 0, cx, lineTop + 64 * s, s, s, angles[size_t(i)], c_white, alpha);
    }
    lineTop += heights[size_t(i)];
  }
  w.drawState = saved;
}

MyChatBubble* Chat(Instance* owner, std::string_view text, double dist, bool replace) {
  const Handle who = owner ? owner->handle() : noone;
  bool make = true, refused = false;
  // The walk cannot be stopped, so refused turns the remaining visits into no-ops. Bubbles visited
  // earlier keep the hide and depth changes they were given.
  world().with<ChatBubble>([&](ChatBubble& b) {
    if (refused) return;
    if (!who.empty() && b.owner == who) {
      if (b.type == "tip" || b.type == "card") {
        refused = true;
        return;
      }
      if (replace) {
        b.hide = true;
      } else {
        make = false;
      }
    }
    // Three bubbles made in a row with no other depth change end at -9997, -9998 and -9999, the
    // newest in front.
    b.depth += 1;
  });
  if (refused || !make || !owner || !owner->alive()) return nullptr;

  auto* b = world().create<MyChatBubble>(owner->x, owner->y);
  if (!text.empty()) {
    ChatAddLine(*b, text);
    // The line added above is what gets drawn; this copy gives Alarm the length for the duration.
    b->text = std::string(text);
  }
  b->owner = who;
  b->depth = kBubbleDepth;
  b->dist = dist;
  return b;
}

MyChatBubble* Tip(Instance* owner, std::string_view text, double dist) {
  MyChatBubble* b = Chat(owner, text, dist);
  if (!b) return nullptr;
  b->hideOnLeave = true;
  b->type = "tip";
  // Set before the alarm runs, so Alarm does not replace it with a length-based duration.
  b->duration = -1;
  b->scaleMax = 0.7;
  return b;
}

MyChatBubble* InfoTip(Instance* owner, const std::string& type, int data, double dist) {
  // Must come before Chat, which by default would send the owner's existing bubbles away.
  if (owner && OwnedBubbleOf(owner->handle())) return nullptr;
  MyChatBubble* b = Chat(owner, "", dist);
  if (!b) return nullptr;
  b->hideOnLeave = true;
  b->type = type;
  b->duration = -1;
  b->scaleMax = 1;
  b->triangleX = 0;
  // Values that are neither string nor number, such as a missing name, become empty text.
  auto text = [](const nlohmann::json& v) { return v.is_string() || v.is_number() ? String(v) : std::string(); };
  if (type == "perk" && ds_valid(data)) {
    ChatAddLine(*b, text(ds_find_safe(data, "name")), c_black, 1);
    ChatAddLine(*b, "Perk", kSteelBlue, 0.8);
    ChatAddLine(*b, text(ds_find_safe(data, "info")), kDarkGrey, 0.8);
  } else if (type == "eainfo" && ds_valid(data)) {
    ChatAddLine(*b, "LATEST UPDATES", c_black, 1);
    if (const DsList* list = world().ds.list(data))
      for (const DsValue& item : list->items) ChatAddLine(*b, text(item.value), kDarkGrey, 0.7);
    ChatAddLine(*b, "READ MORE", kSteelBlue, 0.8);
  }
  return b;
}

void ChatsClear(Handle except) {
  world().with<ChatBubble>([&](ChatBubble& b) {
    // Destroys nothing itself; each bubble shrinks away in its own end steps.
    if (b.handle() != except) b.hide = true;
  });
}

void BorderDraw(double x, double y, double width, double height, int colour, int fill) {
  const int corner = sprite_find("sprite_chat_corner"), side = sprite_find("sprite_chat_side");
  const Instance* self = world().current();
  const double alpha = self ? self->image_alpha : 1;
  const double left = x - width / 2, right = x + width / 2, top = y - height / 2, bottom = y + height / 2;

  // Whole pieces 14 units apart; the last piece along the top and bottom is stretched over the rest.
  const int sides = (int(height) - 24) / 14 + 1;
  // A width of 100 gives 76 / 14 = 5 whole pieces and a rest of 100 - 20 - 70 = 10, so the last
  // piece is stretched by 10 / 14.
  const int tops = (int(width) - 24) / 14;
  const double rest = width - 20 - 14 * tops;

  // Drawn first so that the border pieces lie over the fill's edges.
  if (fill != -1)
    draw_sprite_ext(sprite_find("sprite_white_64"), 0, left, top, width / 64, height / 64, 0, fill, alpha);

  // One corner image serves all four corners, mirrored by negative scales.
  draw_sprite_ext(corner, 0, left - 2, top - 2, 1, 1, 0, colour, alpha);
  draw_sprite_ext(corner, 0, left - 2, bottom + 2, 1, -1, 0, colour, alpha);
  draw_sprite_ext(corner, 0, right + 2, top - 2, -1, 1, 0, colour, alpha);
  draw_sprite_ext(corner, 0, right + 2, bottom + 2, -1, -1, 0, colour, alpha);

  for (int i = 0; i < sides; i++) {
    const double sy = top - 2 + 13 + 14 * i;
    draw_sprite_ext(side, 0, left - 2, sy, 1, 1, 0, colour, alpha);
    draw_sprite_ext(side, 0, right + 2, sy, -1, 1, 0, colour, alpha);
  }
  for (int i = 0; i < tops; i++) {
    const double sx = left - 2 + 12 + 14 * i;
    draw_sprite_ext(side, 0, sx, top - 2, -1, 1, 90, colour, alpha);
    draw_sprite_ext(side, 0, sx, bottom + 2, 1, 1, 90, colour, alpha);
  }
  const double sx = left - 2 + 12 + 14 * tops;
  // The side piece is turned by 90 degrees here, so its y scale stretches it along the box's
  // width.
  draw_sprite_ext(side, 0, sx, top - 2, -1, rest / 14, 90, colour, alpha);
  draw_sprite_ext(side, 0, sx, bottom + 2, 1, rest / 14, 90, colour, alpha);
}
