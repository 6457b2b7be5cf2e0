#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// Colours are 24-bit integers with red in the low byte (0xBBGGRR); alpha is separate, 0 to 1.
inline constexpr int c_white = 0xFFFFFF;
inline constexpr int c_black = 0x000000;

enum class BlendMode : uint8_t { Normal, Add };
enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// One corner of a triangle; u and v are 0..1 across the sprite frame when textured.
struct Vertex {
  float x = 0, y = 0;
  int color = c_white;
  float alpha = 1;
  float u = 0, v = 0;
};

struct TextStyle {
  int font = 0;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double xscale = 1, yscale = 1, angle = 0;
  int color = c_white;
  double alpha = 1;
  double sep = -1;    // line separation, -1 for the font's own
  double width = -1;  // wrap width, -1 for none
};

// What the game draws through. The frame's calls are recorded into a draw list, which a backend
// presents or a screenshot replays.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Everything after BeginWorld is in world units seen through the view; after BeginGui in GUI units.
  virtual void BeginWorld(double viewX, double viewY, double viewW, double viewH, double viewAngle) = 0;
  virtual void BeginGui(double guiW, double guiH) = 0;

  virtual void Clear(int color) = 0;
  virtual void SetBlend(BlendMode mode) = 0;
  // sprite and frame as the sprite bank numbers them; blend -1 or c_white for no tint.
  virtual void Sprite(int sprite, double frame, double x, double y, double xscale, double yscale,
                      double angle, int blend, double alpha) = 0;
  virtual void Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) = 0;
  virtual void Circle(double x, double y, double r, int color, double alpha, bool outline) = 0;
  virtual void Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) = 0;
  // A batch of triangles (a list, or a strip when strip is true); sprite -1 draws them untextured.
  virtual void Triangles(std::span<const Vertex> vertices, int sprite, double frame, bool strip) = 0;
  virtual void Text(const TextStyle& style, double x, double y, std::string_view text) = 0;
};
