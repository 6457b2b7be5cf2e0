#pragma once
#include <SDL.h>

#include <memory>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_sprites.h"
#include "platform/sdl/sdl_text.h"

class SpriteBank;

// Draws a recorded draw list on an SDL renderer: the world pass through the view, the GUI pass
// scaled to the window.
class SdlPresenter final : public Renderer {
 public:
  SdlPresenter(SDL_Renderer* r, const SpriteBank& sprites);

  void Present(const DrawList& list, int windowW, int windowH);
  // The textures of the sprite atlas as it stands, made now unless they are (Present makes them too).
  void MakeTextures();

  void BeginWorld(double viewX, double viewY, double viewW, double viewH, double viewAngle) override;
  void BeginGui(double guiW, double guiH) override;
  void Clear(int color) override;
  void SetBlend(BlendMode mode) override;
  void Sprite(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
              int blend, double alpha) override;
  void Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) override;
  void Circle(double x, double y, double r, int color, double alpha, bool outline) override;
  void Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) override;
  void Triangles(std::span<const Vertex> vertices, int sprite, double frame, bool strip) override;
  void Text(const TextStyle& style, double x, double y, std::string_view text) override;

 private:
  SDL_FPoint ToScreen(double x, double y) const;
  SDL_Vertex MakeVertex(double x, double y, int color, double alpha) const;
  void Geometry(const SDL_Vertex* v, int n, SDL_Texture* texture = nullptr);
  // The texture and source rectangle of a sprite frame (the frame wraps like an image index).
  SDL_Texture* Frame(int sprite, double frame, SDL_Rect& src);
  void SetTextureMods(SDL_Texture* t, int color, double alpha) const;

  SDL_Renderer* r_;
  const SpriteBank& sprites_;
  const SpriteAtlas* atlas_ = nullptr;
  uint64_t atlasSerial_ = 0;
  std::unique_ptr<SpriteTextures> textures_;
  TextCache text_;
  int winW_ = 500, winH_ = 800;
  // Current pass transform: screen = (p - origin) * scale.
  double ox_ = 0, oy_ = 0, sx_ = 1, sy_ = 1;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
};

// Renders one draw list offscreen with SDL's software renderer and writes it as a PNG.
bool SaveDrawListPng(const DrawList& list, const SpriteBank& sprites, int width, int height, const char* path);
