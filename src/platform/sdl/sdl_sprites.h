#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

class SpriteBank;

// Every frame of every sprite, rasterised once from its SVG at its natural size and packed into a few
// atlas pages. Built on first use and shared by every renderer (the window and each screenshot). The pages
// are kept in the user's cache folder, keyed by a hash of the art, so a later start reads them back.
class SpriteAtlas {
 public:
  struct Region {
    int page = -1;
    SDL_Rect rect{};
  };

  // The atlas of `bank`, built now if the bank's sprites changed since the last call.
  static const SpriteAtlas& For(const SpriteBank& bank);
  // Starts making the atlas of `bank` on a worker thread, so that the first For() finds it made (or waits
  // for the rest). The bank is loaded now, and must not be loaded again before that For().
  static void Prepare(const SpriteBank& bank);
  // Waits for a Prepare() still at work (before its bank goes away).
  static void Settle();
  ~SpriteAtlas();

  // nullptr when the frame could not be rasterised.
  const Region* Find(int sprite, int frame) const;
  const std::vector<SDL_Surface*>& pages() const { return pages_; }
  // Frees the pages' pixels once every renderer that needs them has its textures (the window has one);
  // textures made later read them back.
  static void DropPixels();
  void EnsurePixels(const SpriteBank& bank) const;
  // Different for every atlas built, so renderers know when their textures are stale.
  uint64_t serial() const { return serial_; }

 private:
  static const SpriteAtlas& Make(const SpriteBank& bank);
  void Build(const SpriteBank& bank);
  // Logs what went wrong while it was made (on the thread that asks for it, not the worker's).
  void Report(const SpriteBank& bank) const;
  bool ReadCache(const std::string& path, uint64_t hash, const SpriteBank& bank);
  void WriteCache(const std::string& path, uint64_t hash) const;
  void FreePages();
  std::vector<std::vector<Region>> regions_;  // by sprite, then frame
  std::vector<SDL_Surface*> pages_;
  uint64_t hash_ = 0;  // of the sprites' names, sizes and art
  uint64_t serial_ = 0;
  bool dropped_ = false;
  mutable std::vector<std::string> problems_;
};

// One renderer's textures of the atlas pages.
class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* r, const SpriteAtlas& atlas, const SpriteBank& bank);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  SDL_Texture* page(int i) const { return i >= 0 && size_t(i) < textures_.size() ? textures_[size_t(i)] : nullptr; }

 private:
  std::vector<SDL_Texture*> textures_;
};
