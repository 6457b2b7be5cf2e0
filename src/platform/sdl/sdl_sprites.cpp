#include "platform/sdl/sdl_sprites.h"

#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/sprites.h"

namespace {

constexpr int kPageSize = 2048;
constexpr int kPad = 2;  // transparent pixels around each frame, so filtering never reads a neighbour

std::string Signature(const SpriteBank& bank) {
  std::string s = bank.dir();
  for (int i = 0; i < bank.size(); i++) {
    const SpriteInfo* info = bank.Get(i);
    s += "|" + info->name + ":" + std::to_string(info->width) + "x" + std::to_string(info->height) + "x" +
         std::to_string(info->frames);
  }
  return s;
}

// Gives fully transparent pixels the colour of an opaque neighbour, so linear filtering at the art's
// edge blends toward the art's own colour rather than toward black.
void BleedEdges(SDL_Surface* s) {
  auto* px = static_cast<Uint8*>(s->pixels);
  const int w = s->w, h = s->h, pitch = s->pitch;
  std::vector<Uint8> src(px, px + size_t(pitch) * size_t(h));
  for (int pass = 0; pass < 2; pass++) {
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        Uint8* p = px + y * pitch + x * 4;
        if (p[3] != 0) continue;
        int n = 0, r = 0, g = 0, b = 0;
        for (int dy = -1; dy <= 1; dy++) {
          for (int dx = -1; dx <= 1; dx++) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const Uint8* q = src.data() + ny * pitch + nx * 4;
            if (q[3] == 0 && !(pass > 0 && (q[0] | q[1] | q[2]))) continue;
            r += q[0], g += q[1], b += q[2], n++;
          }
        }
        if (n) p[0] = Uint8(r / n), p[1] = Uint8(g / n), p[2] = Uint8(b / n);
      }
    }
    std::copy(px, px + size_t(pitch) * size_t(h), src.begin());
  }
}

SDL_Surface* Rasterise(const std::string& path, int w, int h, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  if (rgba->w != w || rgba->h != h) {
    // Art drawn at another size is fitted to the size the metadata gives.
    SDL_Surface* fit = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(rgba, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(rgba, nullptr, fit, nullptr);
    SDL_FreeSurface(rgba);
    rgba = fit;
  }
  SDL_LockSurface(rgba);
  BleedEdges(rgba);
  SDL_UnlockSurface(rgba);
  return rgba;
}

}  // namespace

const SpriteAtlas& SpriteAtlas::For(const SpriteBank& bank) {
  static std::unique_ptr<SpriteAtlas> atlas;
  static unsigned lastGeneration = 0;
  if (atlas && lastGeneration == bank.generation()) return *atlas;
  lastGeneration = bank.generation();
  // A bank loaded again with the same sprites (a new world, a restart) keeps the atlas.
  const std::string sig = Signature(bank);
  if (!atlas || atlas->signature_ != sig) {
    static uint64_t built = 0;
    atlas = std::make_unique<SpriteAtlas>();
    atlas->signature_ = sig;
    atlas->serial_ = ++built;
    atlas->Build(bank);
  }
  return *atlas;
}

SpriteAtlas::~SpriteAtlas() {
  for (SDL_Surface* p : pages_) SDL_FreeSurface(p);
}

const SpriteAtlas::Region* SpriteAtlas::Find(int sprite, int frame) const {
  if (sprite < 0 || size_t(sprite) >= regions_.size()) return nullptr;
  const auto& frames = regions_[size_t(sprite)];
  if (frame < 0 || size_t(frame) >= frames.size() || frames[size_t(frame)].page < 0) return nullptr;
  return &frames[size_t(frame)];
}

void SpriteAtlas::Build(const SpriteBank& bank) {
  struct Item {
    int sprite, frame;
    SDL_Surface* surface;
  };
  std::vector<Item> items;
  regions_.assign(size_t(bank.size()), {});
  for (int i = 0; i < bank.size(); i++) {
    const SpriteInfo* s = bank.Get(i);
    regions_[size_t(i)].resize(size_t(s->frames));
    for (int f = 0; f < s->frames; f++) {
      const std::string path = bank.FramePath(i, f);
      std::string error;
      SDL_Surface* surf = Rasterise(path, s->width, s->height, error);
      if (!surf) {
        if (bank.log) bank.log("Sprites: cannot rasterise " + path + ": " + error);
        continue;
      }
      items.push_back({i, f, surf});
    }
  }

  // Shelf packing, tallest first.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.surface->h > b.surface->h; });
  int page = -1, shelfX = 0, shelfY = 0, shelfH = 0;
  auto newPage = [&](int w, int h) {
    pages_.push_back(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    page = int(pages_.size()) - 1;
    shelfX = shelfY = shelfH = 0;
  };
  for (Item& it : items) {
    const int w = it.surface->w + 2 * kPad, h = it.surface->h + 2 * kPad;
    if (w > kPageSize || h > kPageSize) {
      newPage(w, h);
    } else {
      if (page < 0 || pages_[size_t(page)]->w != kPageSize) newPage(kPageSize, kPageSize);
      if (shelfX + w > kPageSize) shelfY += shelfH, shelfX = 0, shelfH = 0;
      if (shelfY + h > kPageSize) newPage(kPageSize, kPageSize);
    }
    SDL_Rect dst{shelfX + kPad, shelfY + kPad, it.surface->w, it.surface->h};
    SDL_SetSurfaceBlendMode(it.surface, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(it.surface, nullptr, pages_[size_t(page)], &dst);
    regions_[size_t(it.sprite)][size_t(it.frame)] = {page, dst};
    shelfX += w;
    shelfH = std::max(shelfH, h);
    SDL_FreeSurface(it.surface);
  }
}

SpriteTextures::SpriteTextures(SDL_Renderer* r, const SpriteAtlas& atlas) {
  for (SDL_Surface* p : atlas.pages()) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, p);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    textures_.push_back(t);
  }
}

SpriteTextures::~SpriteTextures() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
}
