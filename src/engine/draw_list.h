#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/renderer.h"

// One recorded draw call. Numbers live in `f`, their meaning by type:
//   World: view x, y, w, h, angle        Gui: w, h
//   Sprite: frame, x, y, xscale, yscale, angle
//   Rect: x1, y1, x2, y2                 Circle: x, y, r        Line: x1, y1, x2, y2, width
//   Text: x, y, xscale, yscale, angle, sep, width
//   Triangles: frame
struct DrawCmd {
  enum Type : uint8_t { World, Gui, Clear, Blend, Sprite, Rect, Circle, Line, Triangles, Text };
  Type type = Clear;
  uint8_t flag = 0;  // outline, strip, blend mode, or text alignment (h | v << 2)
  int id = -1;       // sprite or font
  int color = c_white;
  float alpha = 1;
  float f[7] = {};
  uint32_t first = 0, count = 0;  // range in the vertex or text buffer
};

// The recording renderer: every frame's draw calls, kept until the next frame begins.
class DrawList final : public Renderer {
 public:
  void Reset();

  void BeginWorld(double viewX, double viewY, double viewW, double viewH, double viewAngle) override;
  void BeginGui(double guiW, double guiH) override;
  void Clear(int color) override;
  void SetBlend(BlendMode mode) override;
  // Inline: the most common call by far (every star, rock and icon, every frame).
  void Sprite(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
              int blend, double alpha) override {
    auto& c = push(DrawCmd::Sprite);
    c.id = sprite;
    c.color = blend < 0 ? c_white : blend;
    c.alpha = float(alpha);
    c.f[0] = float(frame), c.f[1] = float(x), c.f[2] = float(y), c.f[3] = float(xscale);
    c.f[4] = float(yscale), c.f[5] = float(angle);
  }
  void Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) override;
  void Circle(double x, double y, double r, int color, double alpha, bool outline) override;
  void Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) override;
  void Triangles(std::span<const Vertex> vertices, int sprite, double frame, bool strip) override;
  void Text(const TextStyle& style, double x, double y, std::string_view text) override;

  const std::vector<DrawCmd>& commands() const { return cmds_; }
  std::span<const Vertex> vertices(const DrawCmd& c) const { return {verts_.data() + c.first, c.count}; }
  std::string_view text(const DrawCmd& c) const { return std::string_view(text_).substr(c.first, c.count); }

  // Replays the recorded calls into another renderer.
  void ReplayInto(Renderer& out) const;

 private:
  DrawCmd& push(DrawCmd::Type t) {
    cmds_.emplace_back();
    cmds_.back().type = t;
    return cmds_.back();
  }
  std::vector<DrawCmd> cmds_;
  std::vector<Vertex> verts_;
  std::string text_;
};
