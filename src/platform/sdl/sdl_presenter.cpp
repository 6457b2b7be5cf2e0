/*
 * Draws a recorded DrawList through an SDL renderer. Present readies the atlas textures, brings in
 * the frames the list needs, then replays the list into the presenter, which turns each command
 * into SDL calls. BeginWorld and BeginGui set the origin and scale that ToScreen and the size sums
 * share, so they govern whatever is replayed after them. Shapes and textured meshes end in
 * Geometry as triangles, while sprites and lines of text are copied as turned, possibly mirrored
 * rectangles. SaveDrawListPng sends a list down the same path into a memory surface.
 */
#include "platform/sdl/sdl_presenter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/to_int.h"
#include "engine/sprites.h"
#include "engine/text.h"

namespace {
// Red sits in the lowest byte, so 0x0000FF is pure red. Alpha is clamped and then rounded by the
// added half: 0.5 gives 128.
SDL_Color ToColor(int c, double alpha) {
  return SDL_Color{Uint8(c & 0xFF), Uint8((c >> 8) & 0xFF), Uint8((c >> 16) & 0xFF),
                   Uint8(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
}
}  // namespace

SdlPresenter::SdlPresenter(SDL_Renderer* r, const SpriteBank& sprites) : r_(r), sprites_(sprites), text_(r) {}

void SdlPresenter::MakeTextures() {
  const SpriteAtlas& atlas = SpriteAtlas::For(sprites_);
  // Compared by serial: an atlas made anew may stand where the old one stood.
  if (!textures_ || !atlas_ || atlasSerial_ != atlas.serial()) {
    atlas_ = &atlas;
    atlasSerial_ = atlas.serial();
    textures_.reset();  // the old pages go before the new ones are made
    textures_ = std::make_unique<SpriteTextures>(r_, atlas, sprites_);
  }
}

void SdlPresenter::Present(const DrawList& list, int windowW, int windowH) {
  MakeTextures();
  // Frames drawn for the first time go up before any drawing, and frames long undrawn go, because a
  // texture made or let go while the renderer still has draws queued makes it finish them first.
  for (const DrawCmd& c : list.commands()) {
    if (c.id < 0 || (c.type != DrawCmd::Sprite && c.type != DrawCmd::Triangles)) continue;
    // These are the tests Sprite makes before it draws, so a sprite that would not show does not
    // get its frame uploaded. Writing !(alpha > 0) turns away NaN as well.
    if (c.type == DrawCmd::Sprite && !(c.alpha > 0 && c.f[3] != 0 && c.f[4] != 0)) continue;
    SDL_Rect src;
    // Called for its upload; the texture and rectangle are asked for again during the replay.
    Frame(c.id, c.f[0], src);
  }
  textures_->Sweep();
  // Set before the replay, because BeginWorld and BeginGui divide the window size by the view
  // size.
  winW_ = windowW, winH_ = windowH;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  // Kept in step with the renderer's mode: untextured geometry blends by the renderer's setting,
  // but textures carry their own and are given blend_ at each draw.
  blend_ = SDL_BLENDMODE_BLEND;
  list.ReplayInto(*this);
  text_.EndFrame();
}

// A 1280-pixel window over a view 640 wide gives sx_ = 2, so with viewX = 100 a point at x = 110
// lands on pixel 20. An empty view falls back to scale 1 instead of dividing by zero.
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

void SdlPresenter::Geometry(const SDL_Vertex* v, int n, SDL_Texture* texture) {
  if (n >= 3) SDL_RenderGeometry(r_, texture, v, n, nullptr, 0);
}

SDL_Texture* SdlPresenter::Frame(int sprite, double frame, SDL_Rect& src) {
  const SpriteInfo* s = sprites_.Get(sprite);
  if (!s || !atlas_ || !std::isfinite(frame)) return nullptr;
  const int n = std::max(1, s->frames);
  // Wraps the frame into 0..n-1 in both directions. With n = 4, frame 5.7 becomes 1, and -1.5
  // floors to -2 and comes out as 2. The fmod comes first so that a huge frame number is small
  // before it turns into an int.
  const int f = ((to_int(std::floor(std::fmod(frame, n))) % n) + n) % n;
  return textures_->Frame(sprite, f, src);
}

// SDL keeps these settings on the texture, and frames can share an atlas page, so each draw has to
// set them anew or it would inherit the last draw's tint.
void SdlPresenter::SetTextureMods(SDL_Texture* t, int color, double alpha) const {
  const SDL_Color c = ToColor(color, alpha);
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  SDL_SetTextureBlendMode(t, blend_);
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

void SdlPresenter::Sprite(int sprite, double frame, double x, double y, double xscale, double yscale, double angle,
                          int blend, double alpha) {
  const SpriteInfo* s = sprites_.Get(sprite);
  // One NaN or infinity among the terms makes the whole sum non-finite, so a single test covers
  // them all.
  if (!s || xscale == 0 || yscale == 0 || !(alpha > 0) || !std::isfinite(x + y + xscale + yscale + angle)) return;
  SDL_Rect src;
  SDL_Texture* tex = Frame(sprite, frame, src);
  if (!tex) return;
  const double ax = std::abs(xscale) * sx_, ay = std::abs(yscale) * sy_;
  const SDL_FPoint at = ToScreen(x, y);
  // The origin, measured in the drawn (possibly mirrored) rectangle: the point it turns about.
  const SDL_FPoint pivot{float((xscale < 0 ? s->width - s->xoffset : s->xoffset) * ax),
                         float((yscale < 0 ? s->height - s->yoffset : s->yoffset) * ay)};
  SDL_FRect dst{at.x - pivot.x, at.y - pivot.y, float(s->width * ax), float(s->height * ay)};
  if (angle == 0) {
    // Unturned art lands on whole pixels, so tiles laid edge to edge meet without a seam.
    const float l = std::round(dst.x), t = std::round(dst.y);
    // Both edges are rounded and the size taken from them, not rounded by itself. A tile at 10.4
    // and 16.4 wide spans 10 to 27, and its neighbour at 26.8 also starts at 27.
    dst = {l, t, std::round(dst.x + dst.w) - l, std::round(dst.y + dst.h) - t};
  }
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  SetTextureMods(tex, blend, alpha);
  // Our angles turn counter-clockwise on screen, SDL's clockwise.
  SDL_RenderCopyExF(r_, tex, &src, &dst, -angle, &pivot, SDL_RendererFlip(flip));
}

void SdlPresenter::Rect(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) {
  if (outline) {
    // One screen pixel in drawing units, by the horizontal scale: 0.5 when sx_ is 2. The floor
    // keeps the division finite.
    const double w = 1.0 / std::max(sx_, 1e-6);
    Line(x1, y1, x2, y1, w, color, alpha);
    Line(x2, y1, x2, y2, w, color, alpha);
    Line(x2, y2, x1, y2, w, color, alpha);
    Line(x1, y2, x1, y1, w, color, alpha);
    return;
  }
  // Two triangles that share the diagonal from (x1, y1) to (x2, y2).
  SDL_Vertex v[6] = {MakeVertex(x1, y1, color, alpha), MakeVertex(x2, y1, color, alpha),
                     MakeVertex(x2, y2, color, alpha), MakeVertex(x1, y1, color, alpha),
                     MakeVertex(x2, y2, color, alpha), MakeVertex(x1, y2, color, alpha)};
  Geometry(v, 6);
}

void SdlPresenter::Circle(double x, double y, double r, int color, double alpha, bool outline) {
  const double screenR = r * std::max(sx_, sy_);
  // The segment count follows the size on screen: a 50-pixel radius gets 40, small circles keep at
  // least 12, and from 120 pixels up it stays at 96.
  const int segments = std::clamp(to_int(screenR * 0.8), 12, 96);
  std::vector<SDL_Vertex> v;
  v.reserve(size_t(segments) * 3);
  for (int i = 0; i < segments; i++) {
    const double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * (i + 1) / segments;
    if (outline) {
      Line(x + r * std::cos(a0), y + r * std::sin(a0), x + r * std::cos(a1), y + r * std::sin(a1),
           1.0 / std::max(sx_, 1e-6), color, alpha);
      continue;
    }
    // Each segment is a triangle from the centre to two neighbouring rim points.
    v.push_back(MakeVertex(x, y, color, alpha));
    v.push_back(MakeVertex(x + r * std::cos(a0), y + r * std::sin(a0), color, alpha));
    v.push_back(MakeVertex(x + r * std::cos(a1), y + r * std::sin(a1), color, alpha));
  }
  Geometry(v.data(), int(v.size()));
}

void SdlPresenter::Line(double x1, double y1, double x2, double y2, double width, int color, double alpha) {
  const double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
  // A line of no length has no direction, and the division below needs one.
  if (len <= 0) return;
  // The normal, half the width long, pushes both ends out to either side. From (0, 0) to (10, 0)
  // at width 2 it is (0, 1), so the quad spans y from -1 to 1.
  const double nx = -dy / len * width * 0.5, ny = dx / len * width * 0.5;
  SDL_Vertex v[6] = {MakeVertex(x1 + nx, y1 + ny, color, alpha), MakeVertex(x2 + nx, y2 + ny, color, alpha),
                     MakeVertex(x2 - nx, y2 - ny, color, alpha), MakeVertex(x1 + nx, y1 + ny, color, alpha),
                     MakeVertex(x2 - nx, y2 - ny, color, alpha), MakeVertex(x1 - nx, y1 - ny, color, alpha)};
  Geometry(v, 6);
}

void SdlPresenter::Triangles(std::span<const Vertex> vertices, int sprite, double frame, bool strip) {
  std::vector<SDL_Vertex> v;
  // Texture coordinates run 0..1 across the frame; in the atlas that is the frame's rectangle.
  SDL_Rect src{0, 0, 1, 1};
  SDL_Texture* tex = sprite >= 0 ? Frame(sprite, frame, src) : nullptr;
  // A mesh whose sprite frame cannot be had is left out, not drawn as plain colour.
  if (sprite >= 0 && !tex) return;
  int pageW = 1, pageH = 1;
  if (tex) {
    SDL_QueryTexture(tex, nullptr, nullptr, &pageW, &pageH);
    // Clears whatever tint an earlier Sprite left on this page; here colour and alpha come from
    // the vertices.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, blend_);
  }
  auto conv = [&](const ::Vertex& p) {
    SDL_Vertex s = MakeVertex(p.x, p.y, p.color, p.alpha);
    // For a frame 32 wide at x = 64 on a page 256 wide, u = 0.5 becomes 80 / 256 = 0.3125. Without
    // a texture, the unit rectangle and page size pass u and v through unchanged.
    s.tex_coord = SDL_FPoint{float((src.x + p.u * src.w) / pageW), float((src.y + p.v * src.h) / pageH)};
    return s;
  };
  if (strip) {
    // From the third on, each vertex forms a triangle with the two before it, so five vertices
    // make three triangles.
    for (size_t i = 2; i < vertices.size(); i++) {
      v.push_back(conv(vertices[i - 2]));
      v.push_back(conv(vertices[i - 1]));
      v.push_back(conv(vertices[i]));
    }
  } else {
    for (const auto& p : vertices) v.push_back(conv(p));
    // Drops an unfinished last triangle, since SDL wants a multiple of three: seven vertices
    // become six.
    v.resize(v.size() / 3 * 3);
  }
  Geometry(v.data(), int(v.size()), tex);
}

void SdlPresenter::Text(const TextStyle& st, double x, double y, std::string_view text) {
  if (!(st.alpha > 0) || st.xscale == 0 || st.yscale == 0 || !std::isfinite(x + y + st.xscale + st.yscale + st.angle))
    return;
  SdlFonts& fonts = SdlFonts::Get();
  const auto& table = FontTable();
  // An unknown font index falls back to the table's first entry.
  const int font = st.font >= 0 && size_t(st.font) < table.size() ? st.font : 0;
  const auto lines = WrapLines(fonts, font, text, st.width);
  const double step = st.sep < 0 ? fonts.LineHeight(font) : st.sep;
  const double glyphH = fonts.GlyphHeight(font);
  const double blockH = double(lines.size()) * step;
  // Offset of the first line from the anchor, before scaling. Three lines at a step of 20 make a
  // block of 60, so Middle starts at -30 and Bottom at -60.
  const double top = st.valign == VAlign::Top ? 0 : st.valign == VAlign::Middle ? -blockH / 2 : -blockH;
  // Glyphs are drawn at the pixel size they will show at, not stretched from a small bitmap.
  const int pixels = std::clamp(to_int(std::round(table[size_t(font)].size * std::abs(st.yscale) * sy_)), 1, 512);
  const double c = std::cos(st.angle * M_PI / 180), s = std::sin(st.angle * M_PI / 180);
  const int flip = (st.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (st.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  for (size_t i = 0; i < lines.size(); i++) {
    int tw = 0, th = 0;
    SDL_Texture* tex = text_.Line(font, pixels, lines[i], tw, th);
    // A line without a texture still takes up its row, because ly is worked out from the index.
    if (!tex) continue;
    const double lw = fonts.Width(font, lines[i]);
    const double lx = st.halign == HAlign::Left ? 0 : st.halign == HAlign::Center ? -lw / 2 : -lw;
    const double ly = top + double(i) * step;
    // The corner where the texture's first pixel lands (the far one on a mirrored axis), scaled and
    // turned about the anchor; the line then turns about that corner.
    const double u = (st.xscale < 0 ? lx + lw : lx) * st.xscale, v = (st.yscale < 0 ? ly + glyphH : ly) * st.yscale;
    // With y pointing down, this turns the corner counter-clockwise: at 90 degrees a corner u to
    // the right of the anchor goes to u above it. The SDL copy below turns by the same angle about
    // that corner, which keeps the lines of a block together.
    const SDL_FPoint at = ToScreen(x + u * c + v * s, y - u * s + v * c);
    // Sized from the font's own measures, not from tw and th, so rounding or clamping the pixel
    // size does not change the layout.
    const SDL_FRect dst{at.x, at.y, float(lw * std::abs(st.xscale) * sx_), float(glyphH * std::abs(st.yscale) * sy_)};
    const SDL_FPoint pivot{0, 0};
    SetTextureMods(tex, st.color, st.alpha);
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, -st.angle, &pivot, SDL_RendererFlip(flip));
  }
}

bool SaveDrawListPng(const DrawList& list, const SpriteBank& sprites, int width, int height, const char* path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  bool ok = false;
  if (r) {
    {
      // The presenter's textures belong to the renderer: they go before it does.
      SdlPresenter presenter(r, sprites);
      presenter.Present(list, width, height);
      // Makes the renderer finish its queued draws, so the surface holds the picture before it is
      // saved.
      SDL_RenderPresent(r);
      ok = IMG_SavePNG(surface, path) == 0;
    }
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(r);
  }
  SDL_FreeSurface(surface);
  return ok;
}
