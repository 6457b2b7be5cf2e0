#include "platform/sdl/sdl_presenter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
SDL_Color ToColor(int c, double alpha) {
  return SDL_Color{Uint8(c & 0xFF), Uint8((c >> 8) & 0xFF), Uint8((c >> 16) & 0xFF),
                   Uint8(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
}
}  // namespace

void SdlPresenter::Present(const DrawList& list, int windowW, int windowH) {
  winW_ = windowW, winH_ = windowH;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  blend_ = SDL_BLENDMODE_BLEND;
  list.ReplayInto(*this);
}

void SdlPresenter::BeginWorld(double viewX, double viewY, double viewW, double viewH, double) {
  ox_ = viewX, oy_ = viewY;
  sx_ = viewW > 0 ? winW_ / viewW : 1;
  sy_ = viewH > 0 ? winH_ / viewH : 1;
}

void SdlPresenter::BeginGui(double guiW, double guiH) {
  ox_ = oy_ = 0;
  sx_ = guiW > 0 ? winW_ / guiW : 1;
  sy_ = guiH > 0 ? winH_ / guiH : 1;
}

SDL_FPoint SdlPresenter::ToScreen(double x, double y) const {
  return SDL_FPoint{float((x - ox_) * sx_), float((y - oy_) * sy_)};
}

SDL_Vertex SdlPresenter::MakeVertex(double x, double y, int color, double alpha) const {
  SDL_Vertex v{};
  v.position = ToScreen(x, y);
  v.color = ToColor(color, alpha);
  return v;
}

void SdlPresenter::Geometry(const SDL_Vertex* v, int n) {
  if (n >= 3) SDL_RenderGeometry(r_, nullptr, v, n, nullptr, 0);
}

void SdlPresenter::Clear(int color) {
  SDL_Color c = ToColor(color, 1);
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, 255);
  SDL_RenderClear(r_);
}

void SdlPresenter::SetBlend(BlendMode mode) {
  blend_ = mode == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(r_, blend_);
}

// Scaffold: sprites come with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void SdlPresenter::Sprite(int, double, double, double, double, double, double, int, double) {}

void SdlPresenter::Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  if (outline) {
    const double w = 1.0 / std::max(sx_, 1e-6);
    Line(x1, y1, x2, y1, w, color, alpha);
    Line(x2, y1, x2, y2, w, color, alpha);
    Line(x2, y2, x1, y2, w, color, alpha);
    Line(x1, y2, x1, y1, w, color, alpha);
    return;
  }
  SDL_Vertex v[6] = {MakeVertex(x1, y1, color, alpha), MakeVertex(x2, y1, color, alpha),
                     MakeVertex(x2, y2, color, alpha), MakeVertex(x1, y1, color, alpha),
                     MakeVertex(x2, y2, color, alpha), MakeVertex(x1, y2, color, alpha)};
  Geometry(v, 6);
}

void SdlPresenter::Circle(double x, double y, double r, int color, double alpha, bool outline) {
  const double screenR = r * std::max(sx_, sy_);
  const int segments = std::clamp(int(screenR * 0.8), 12, 96);
  std::vector<SDL_Vertex> v;
  v.reserve(size_t(segments) * 3);
  for (int i = 0; i < segments; i++) {
    const double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * (i + 1) / segments;
    if (outline) {
      Line(x + r * std::cos(a0), y + r * std::sin(a0), x + r * std::cos(a1), y + r * std::sin(a1),
           1.0 / std::max(sx_, 1e-6), color, alpha);
      continue;
    }
    v.push_back(MakeVertex(x, y, color, alpha));
    v.push_back(MakeVertex(x + r * std::cos(a0), y + r * std::sin(a0), color, alpha));
    v.push_back(MakeVertex(x + r * std::cos(a1), y + r * std::sin(a1), color, alpha));
  }
  Geometry(v.data(), int(v.size()));
}

void SdlPresenter::Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  if (len <= 0) return;
  const double nx = -dy / len * width * 0.5, ny = dx / len * width * 0.5;
  SDL_Vertex v[6] = {MakeVertex(x1 + nx, y1 + ny, color, alpha), MakeVertex(x2 + nx, y2 + ny, color, alpha),
                     MakeVertex(x2 - nx, y2 - ny, color, alpha), MakeVertex(x1 + nx, y1 + ny, color, alpha),
                     MakeVertex(x2 - nx, y2 - ny, color, alpha), MakeVertex(x1 - nx, y1 - ny, color, alpha)};
  Geometry(v, 6);
}

void SdlPresenter::Triangles(std::span<const Vertex> vertices, int, double, bool strip) {
  std::vector<SDL_Vertex> v;
  auto conv = [&](const ::Vertex& p) {
    SDL_Vertex s = MakeVertex(p.x, p.y, p.color, p.alpha);
    s.tex_coord = SDL_FPoint{p.u, p.v};
    return s;
  };
  if (strip) {
    for (size_t i = 2; i < vertices.size(); i++) {
      v.push_back(conv(vertices[i - 2]));
      v.push_back(conv(vertices[i - 1]));
      v.push_back(conv(vertices[i]));
    }
  } else {
    for (const auto& p : vertices) v.push_back(conv(p));
    v.resize(v.size() / 3 * 3);
  }
  Geometry(v.data(), int(v.size()));
}

// Scaffold: text comes with the issue "View, sprites and text, keys and gamepad, virtual thumbstick".
void SdlPresenter::Text(const TextStyle&, double, double, std::string_view) {}

bool SaveDrawListPng(const DrawList& list, int width, int height, const char* path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  bool ok = false;
  if (r) {
    SdlPresenter presenter(r);
    presenter.Present(list, width, height);
    SDL_RenderPresent(r);
    ok = IMG_SavePNG(surface, path) == 0;
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(surface);
  return ok;
}
