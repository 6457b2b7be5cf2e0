/*
 * Records draw calls as a flat list of fixed-size commands and can play them back into another
 * renderer in the same order. Each method pushes one command and fills its number slots; vertices
 * and characters go to two shared buffers, with the command holding only a start and a count.
 * ReplayInto reads the slots back by the same layout, so a change to what a method writes needs
 * the matching change there. Reset drops commands and buffers together, because the ranges mean
 * nothing without their buffers.
 */
#include "engine/draw_list.h"

void DrawList::Reset() {
  cmds_.clear();
  verts_.clear();
  text_.clear();
}

// The reference from push points into cmds_ and is good only until the next push, which may move
// the commands.
void DrawList::BeginWorld(double viewX, double viewY, double viewW, double viewH, double viewAngle) {
  auto& c = push(DrawCmd::World);
  c.f[0] = float(viewX), c.f[1] = float(viewY), c.f[2] = float(viewW), c.f[3] = float(viewH);
  c.f[4] = float(viewAngle);
}

void DrawList::BeginGui(double guiW, double guiH) {
  auto& c = push(DrawCmd::Gui);
  c.f[0] = float(guiW), c.f[1] = float(guiH);
}

void DrawList::Clear(int color) { push(DrawCmd::Clear).color = color; }

void DrawList::SetBlend(BlendMode mode) { push(DrawCmd::Blend).flag = uint8_t(mode); }

void DrawList::Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  auto& c = push(DrawCmd::Rect);
  c.color = color, c.alpha = float(alpha), c.flag = outline;
  c.f[0] = float(x1), c.f[1] = float(y1), c.f[2] = float(x2), c.f[3] = float(y2);
}

void DrawList::Circle(double x, double y, double r, int color, double alpha, bool outline) {
  auto& c = push(DrawCmd::Circle);
  c.color = color, c.alpha = float(alpha), c.flag = outline;
  c.f[0] = float(x), c.f[1] = float(y), c.f[2] = float(r);
}

void DrawList::Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  auto& c = push(DrawCmd::Line);
  c.color = color, c.alpha = float(alpha);
  c.f[0] = float(x1), c.f[1] = float(y1), c.f[2] = float(x2), c.f[3] = float(y2), c.f[4] = float(width);
}

// The range is stored as an offset, not a pointer, because verts_ may move as it grows. The start
// must be taken before the insert: with 6 vertices held, 3 new ones give first 6 and count 3.
void DrawList::Triangles(std::span<const Vertex> vertices, int sprite, double frame, bool strip) {
  auto& c = push(DrawCmd::Triangles);
  c.id = sprite, c.flag = strip, c.f[0] = float(frame);
  c.first = uint32_t(verts_.size());
  c.count = uint32_t(vertices.size());
  verts_.insert(verts_.end(), vertices.begin(), vertices.end());
}

void DrawList::Text(const TextStyle& s, double x, double y, std::string_view text) {
  auto& c = push(DrawCmd::Text);
  c.id = s.font, c.color = s.color, c.alpha = float(s.alpha);
  // Both alignments share one byte, two bits each: horizontal 1 and vertical 2 give 1 | 8 = 9, and
  // replay gets them back as 9 & 3 = 1 and 9 >> 2 = 2. An alignment value above 3 would not fit.
  c.flag = uint8_t(uint8_t(s.halign) | (uint8_t(s.valign) << 2));
  c.f[0] = float(x), c.f[1] = float(y), c.f[2] = float(s.xscale), c.f[3] = float(s.yscale);
  c.f[4] = float(s.angle), c.f[5] = float(s.sep), c.f[6] = float(s.width);
  c.first = uint32_t(text_.size());
  c.count = uint32_t(text.size());
  // The characters are copied, so the caller's text need not outlive the call.
  text_.append(text);
}

// `out` must not be this list: recording while the loop walks cmds_ would invalidate the loop.
// Coordinates come back with float precision, as stored. The switch has no default, so a new
// command type without a case here would be skipped silently.
void DrawList::ReplayInto(Renderer& out) const {
  for (const auto& c : cmds_) {
    switch (c.type) {
      case DrawCmd::World: out.BeginWorld(c.f[0], c.f[1], c.f[2], c.f[3], c.f[4]); break;
      case DrawCmd::Gui: out.BeginGui(c.f[0], c.f[1]); break;
      case DrawCmd::Clear: out.Clear(c.color); break;
      case DrawCmd::Blend: out.SetBlend(BlendMode(c.flag)); break;
      case DrawCmd::Sprite: out.Sprite(c.id, c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.f[5], c.color, c.alpha); break;
      case DrawCmd::Rect: out.Rect(c.f[0], c.f[1], c.f[2], c.f[3], c.color, c.alpha, c.flag); break;
      case DrawCmd::Circle: out.Circle(c.f[0], c.f[1], c.f[2], c.color, c.alpha, c.flag); break;
      case DrawCmd::Line: out.Line(c.f[0], c.f[1], c.f[2], c.f[3], c.f[4], c.color, c.alpha); break;
      case DrawCmd::Triangles: out.Triangles(vertices(c), c.id, c.f[0], c.flag); break;
      case DrawCmd::Text: {
        TextStyle s;
        s.font = c.id, s.color = c.color, s.alpha = c.alpha;
        s.halign = HAlign(c.flag & 3), s.valign = VAlign((c.flag >> 2) & 3);
        s.xscale = c.f[2], s.yscale = c.f[3], s.angle = c.f[4], s.sep = c.f[5], s.width = c.f[6];
        out.Text(s, c.f[0], c.f[1], text(c));
        break;
      }
    }
  }
}
