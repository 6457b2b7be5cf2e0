#pragma once
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class SpriteBank;

// Every frame of every sprite, rasterised once from its SVG at its natural size and packed into a few
// atlas pages. Built on first use and shared by every renderer (the window and each screenshot). The pages
// are kept in the user's cache folder, keyed by a hash of the art, so a later start reads them back; once
// the cache holds them, their pixels are read from it a band at a time whenever textures are made, and
// never all held in memory.
class SpriteAtlas {
 public:
  struct Region {
    int page = -1;
    SDL_Rect rect{};
  };
  struct Page {
    int w = 0, h = 0;
  };
  // Receives rows [y, y + rows) of a page: RGBA, 4 bytes a pixel, `pitch` bytes a row.
  using Band = std::function<void(int y, int rows, const Uint8* pixels, int pitch)>;

  // The atlas of `bank`, built now if the bank's sprites changed since the last call.
  static const SpriteAtlas& For(const SpriteBank& bank);
  // Starts making the atlas of `bank` on a worker thread, so that the first For() finds it made (or waits
  // for the rest). The bank is loaded now, and must not be loaded again before that For().
  static void Prepare(const SpriteBank& bank);
  // Waits for a Prepare() still at work (before its bank goes away).
  static void Settle();
  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // nullptr when the frame could not be rasterised.
  const Region* Find(int sprite, int frame) const;
  const std::vector<Page>& pages() const { return pages_; }
  // Hands page `i` to `band`, top rows first. False when its pixels cannot be had (dropped, or the cache
  // file failed): EnsurePixels() then makes them again.
  bool ReadPage(int i, const Band& band) const;
  // The pixels of one frame's place, RGBA, 4 bytes a pixel, rows packed. False as ReadPage.
  bool ReadFrame(const Region& region, std::vector<Uint8>& rgba) const;
  // True while the pages are read from the cache file, so a frame can be had at any time.
  bool cached() const { return file_ != nullptr; }
  // Frees the pages' pixels held in memory (an atlas the cache could not keep) once every renderer that
  // needs them has its textures (the window has one); textures made later make them again.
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
  struct CacheWriter;
  void FreePixels();
  std::vector<std::vector<Region>> regions_;  // by sprite, then frame
  std::vector<Page> pages_;
  std::vector<SDL_Surface*> pixels_;  // by page, while they are held in memory
  // The cache file the pages are read from, open from when it was checked: a file put in its place or
  // removed meanwhile does not change what it reads.
  mutable std::FILE* file_ = nullptr;
  std::vector<long> offsets_;  // of each page's pixels in file_
  uint64_t hash_ = 0;  // of the sprites' names, sizes and art
  uint64_t serial_ = 0;
  mutable std::vector<std::string> problems_;
};

// One renderer's textures of the sprites. A frame goes up the first time it is drawn: a small one onto
// pages of kPageSize² packed in shelves as frames come (frames drawn together share a page, so the
// renderer can draw runs of them at once), a large one (over kShelved a side) onto a texture of its own,
// where it wastes no page's room. A frame gives its place back once it has not been drawn for
// `idleFrames` presented frames: a freed place is taken by the next frame that fits, and a page left
// empty goes. So
// texture memory follows the sprites a game shows now, not every sprite it ever showed; a frame drawn
// again goes up again from the atlas cache file. An atlas that has no cache file to read frames from later
// goes up whole at once and stays.
class SpriteTextures {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kShelved = 256;  // pixels, border included
  static constexpr int kIdleFrames = 120;  // 2 s at 60 frames a second
  SpriteTextures(SDL_Renderer* r, const SpriteAtlas& atlas, const SpriteBank& bank, int idleFrames = kIdleFrames);
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // The texture and source rectangle of a frame; nullptr when it has no pixels. Counts as drawn now.
  SDL_Texture* Frame(int sprite, int frame, SDL_Rect& src);
  // Once a presented frame, after its frames are looked up and before any is drawn (a texture changed
  // or let go with draws from it still queued makes the renderer finish them first): frames not drawn
  // for `idleFrames` presented frames give their places back. The frame count then moves on.
  void Sweep();
  int pages() const { return pageCount_; }
  int frames() const { return frameCount_; }  // frames up now

 private:
  struct Place {
    int page = -1;
    int shelf = -1;  // -1 for a frame larger than a page, alone on its own
    SDL_Rect rect{};
    uint32_t used = 0;  // the frame count when it was last drawn
    bool tried = false;
  };
  struct Hole {
    int x, w;
  };
  struct Shelf {
    int page = -1;  // -1: unused, free to be a shelf again
    int y = 0, h = 0;
    int x = 0;  // where its unused width starts
    int frames = 0;
    std::vector<Hole> holes;  // places given back left of x
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int filled = 0;  // rows taken by shelves, from the top
    int frames = 0;
  };
  Place& Upload(int sprite, int frame);
  // A place of pw x ph on a shelf, or a page of its own; false when no texture can be had.
  bool Allot(int pw, int ph, Place& place);
  int NewPage(int w, int h);
  void Release(Place& place);

  SDL_Renderer* r_;
  const SpriteAtlas& atlas_;
  const SpriteBank& bank_;
  const uint32_t idle_;
  bool keep_ = false;  // every frame is up for good: the atlas cannot give it again
  std::vector<std::vector<Place>> places_;  // by sprite, then frame
  std::vector<Page> pages_;  // a page let go keeps its index, empty, for the next
  std::vector<Shelf> shelves_;
  uint32_t frame_ = 0;
  uint32_t nextSweep_ = 0;
  int pageCount_ = 0, frameCount_ = 0;
};
