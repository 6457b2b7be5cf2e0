#include "platform/sdl/sdl_sprites.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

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
// edge blends toward the art's own colour rather than toward black. `src` is scratch the caller keeps from
// frame to frame, so a thread's frames share one block rather than each mapping one of its own.
void BleedEdges(SDL_Surface* s, std::vector<Uint8>& src) {
  auto* px = static_cast<Uint8*>(s->pixels);
  const int w = s->w, h = s->h, pitch = s->pitch;
  src.assign(px, px + size_t(pitch) * size_t(h));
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

SDL_Surface* Rasterise(const std::string& path, int w, int h, std::vector<Uint8>& scratch, std::string& error) {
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
  SDL_Surface* rgba = raw;  // the reader's own format is RGBA already: no copy
  if (raw->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
  }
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
  BleedEdges(rgba, scratch);
  SDL_UnlockSurface(rgba);
  return rgba;
}


// Raised whenever the rasterising, the bleed or the packing changes, so an old cache is never read.
constexpr uint32_t kCacheVersion = 1;
constexpr char kCacheMagic[8] = {'S', 'K', 'Y', 'A', 'T', 'L', 'A', 'S'};
constexpr int kMaxCachedPage = 8192;

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// A hash of everything the atlas is made from: the sprites' names and sizes, every frame's SVG file and
// the rasteriser's version. A frame that cannot be read hashes as missing, which is also what it draws.
uint64_t AssetHash(const SpriteBank& bank, const std::string& signature) {
  uint64_t h = 1469598103934665603ull;
  h = Fnv(h, &kCacheVersion, sizeof kCacheVersion);
  const SDL_version* img = IMG_Linked_Version();
  const int version[3] = {img->major, img->minor, img->patch};
  h = Fnv(h, version, sizeof version);
  h = Fnv(h, signature.data(), signature.size());
  std::string bytes;
  for (int i = 0; i < bank.size(); i++) {
    for (int f = 0; f < bank.Get(i)->frames; f++) {
      std::ifstream in(bank.FramePath(i, f), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      const uint64_t n = in ? bytes.size() : UINT64_MAX;
      h = Fnv(h, &n, sizeof n);
      h = Fnv(h, bytes.data(), bytes.size());
    }
  }
  return h;
}

// The user's cache folder for the game: $XDG_CACHE_HOME/skyshaft, else ~/.cache/skyshaft; "" when neither.
std::filesystem::path CacheDir() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/') return std::filesystem::path(x) / "skyshaft";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache/skyshaft";
  return {};
}

std::filesystem::path CachePath(uint64_t hash) {
  const std::filesystem::path dir = CacheDir();
  if (dir.empty()) return {};
  char name[40];
  std::snprintf(name, sizeof name, "atlas-%016llx.bin", static_cast<unsigned long long>(hash));
  return dir / name;
}

template <class T>
bool Get(std::FILE* in, T& v) {
  return std::fread(&v, sizeof v, 1, in) == 1;
}
template <class T>
bool Put(std::FILE* out, const T& v) {
  return std::fwrite(&v, sizeof v, 1, out) == 1;
}

// Rows of a page read from the cache file at a time: 512 KB of a full page.
constexpr int kBandRows = 64;

}  // namespace

// The cache file: the magic, the version and the hash, then per sprite its frames' places (page, x, y, w, h),
// then per page its size and its pixels (RGBA). Anything that does not fit the bank is not used. Only the
// places and the sizes are read here; the file stays open for the pixels.
bool SpriteAtlas::ReadCache(const std::string& path, uint64_t hash, const SpriteBank& bank) {
  std::FILE* in = std::fopen(path.c_str(), "rbe");
  if (!in) return false;
  auto fail = [in] {
    std::fclose(in);
    return false;
  };
  char magic[8];
  uint32_t version = 0, sprites = 0;
  uint64_t stored = 0;
  if (std::fread(magic, sizeof magic, 1, in) != 1 || std::memcmp(magic, kCacheMagic, sizeof magic) != 0 ||
      !Get(in, version) || version != kCacheVersion || !Get(in, stored) || stored != hash || !Get(in, sprites) ||
      sprites != uint32_t(bank.size()))
    return fail();
  std::vector<std::vector<Region>> regions(sprites);
  for (uint32_t i = 0; i < sprites; i++) {
    uint32_t frames = 0;
    if (!Get(in, frames) || frames != uint32_t(bank.Get(int(i))->frames)) return fail();
    regions[i].resize(frames);
    for (Region& r : regions[i]) {
      int32_t v[5];
      if (std::fread(v, sizeof v, 1, in) != 1) return fail();
      r.page = v[0], r.rect = {v[1], v[2], v[3], v[4]};
    }
  }
  uint32_t pageCount = 0;
  if (!Get(in, pageCount) || pageCount > 64) return fail();
  std::vector<Page> pages;
  std::vector<long> offsets;
  for (uint32_t i = 0; i < pageCount; i++) {
    uint32_t w = 0, h = 0;
    if (!Get(in, w) || !Get(in, h) || w == 0 || h == 0 || w > kMaxCachedPage || h > kMaxCachedPage) return fail();
    pages.push_back({int(w), int(h)});
    offsets.push_back(std::ftell(in));
    if (offsets.back() < 0 || std::fseek(in, long(w) * long(h) * 4, SEEK_CUR) != 0) return fail();
  }
  // A file cut short is found now, not halfway through an upload.
  struct stat st {};
  if (fstat(fileno(in), &st) != 0 || st.st_size != std::ftell(in)) return fail();
  for (const auto& frames : regions)
    for (const Region& r : frames) {
      if (r.page < 0) continue;
      if (size_t(r.page) >= pages.size() || r.rect.x < 0 || r.rect.y < 0 || r.rect.w < 0 || r.rect.h < 0 ||
          r.rect.x + r.rect.w > pages[size_t(r.page)].w || r.rect.y + r.rect.h > pages[size_t(r.page)].h)
        return fail();
    }
  // The pixels are read when textures are made, soon: the system may start fetching them now.
  posix_fadvise(fileno(in), 0, 0, POSIX_FADV_WILLNEED);
  regions_ = std::move(regions);
  pages_ = std::move(pages);
  offsets_ = std::move(offsets);
  if (file_) std::fclose(file_);
  file_ = in;
  return true;
}

// A cache file being written: beside the cache under a name of its own (two programs may start at once),
// renamed over it when finished, so a reader never meets half a file.
struct SpriteAtlas::CacheWriter {
  std::string path, tmp;
  std::FILE* out = nullptr;
  bool ok = false;

  explicit CacheWriter(const std::string& target) : path(target), tmp(target + ".XXXXXX") {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return;
    out = fdopen(fd, "wb");
    if (!out) {
      close(fd);
      std::filesystem::remove(tmp, ec);
      return;
    }
    ok = true;
  }
  ~CacheWriter() { Finish(false); }

  // The magic, the version and the hash, the places, the count of pages.
  void Head(const SpriteAtlas& atlas, uint64_t hash) {
    ok = ok && std::fwrite(kCacheMagic, sizeof kCacheMagic, 1, out) == 1 && Put(out, kCacheVersion) &&
         Put(out, hash) && Put(out, uint32_t(atlas.regions_.size()));
    for (const auto& frames : atlas.regions_) {
      ok = ok && Put(out, uint32_t(frames.size()));
      for (const Region& r : frames) {
        const int32_t v[5] = {r.page, r.rect.x, r.rect.y, r.rect.w, r.rect.h};
        ok = ok && std::fwrite(v, sizeof v, 1, out) == 1;
      }
    }
    ok = ok && Put(out, uint32_t(atlas.pages_.size()));
  }
  // The next page: its size and its pixels.
  void Page(const SDL_Surface* p) {
    ok = ok && Put(out, uint32_t(p->w)) && Put(out, uint32_t(p->h));
    for (int y = 0; ok && y < p->h; y++)
      ok = std::fwrite(static_cast<const char*>(p->pixels) + size_t(y) * size_t(p->pitch), size_t(p->w) * 4, 1, out) == 1;
  }
  // Renamed over the cache when `keep` and all was written; else removed. True when it is the cache now.
  bool Finish(bool keep) {
    if (!out) return false;
    ok = std::fclose(out) == 0 && ok;
    out = nullptr;
    std::error_code ec;
    if (keep && ok) std::filesystem::rename(tmp, path, ec);
    if (!keep || !ok || ec) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
    return true;
  }
};

namespace {
std::unique_ptr<SpriteAtlas>& Current() {
  static std::unique_ptr<SpriteAtlas> atlas;
  return atlas;
}

std::future<void>& Pending() {
  static std::future<void> pending;
  return pending;
}
}  // namespace

void SpriteAtlas::Prepare(const SpriteBank& bank) {
  if (Pending().valid()) return;
  bank.size();  // loaded here, so the worker only reads it
  Pending() = std::async(std::launch::async, [&bank] { Make(bank); });
}

void SpriteAtlas::Settle() {
  if (Pending().valid()) Pending().get();
}

const SpriteAtlas& SpriteAtlas::For(const SpriteBank& bank) {
  Settle();
  const SpriteAtlas& atlas = Make(bank);
  atlas.Report(bank);
  return atlas;
}

const SpriteAtlas& SpriteAtlas::Make(const SpriteBank& bank) {
  std::unique_ptr<SpriteAtlas>& atlas = Current();
  static unsigned lastGeneration = 0;
  if (atlas && lastGeneration == bank.generation()) return *atlas;
  lastGeneration = bank.generation();
  // A bank loaded again with the same sprites and art (a new world, a restart) keeps the atlas.
  const uint64_t hash = AssetHash(bank, Signature(bank));
  if (!atlas || atlas->hash_ != hash) {
    static uint64_t built = 0;
    atlas = std::make_unique<SpriteAtlas>();
    atlas->hash_ = hash;
    atlas->serial_ = ++built;
    atlas->Build(bank);
  }
  return *atlas;
}

void SpriteAtlas::Report(const SpriteBank& bank) const {
  if (bank.log)
    for (const std::string& line : problems_) bank.log(line);
  problems_.clear();
}

SpriteAtlas::~SpriteAtlas() {
  FreePixels();
  if (file_) std::fclose(file_);
}

void SpriteAtlas::FreePixels() {
  for (SDL_Surface* p : pixels_) SDL_FreeSurface(p);
  pixels_.clear();
}

void SpriteAtlas::DropPixels() {
  if (Current()) Current()->FreePixels();
}

void SpriteAtlas::EnsurePixels(const SpriteBank& bank) const {
  if (file_ || !pixels_.empty() || pages_.empty()) return;
  // The same sprites laid out the same way: the places stay, the pixels come back (from the cache).
  const_cast<SpriteAtlas*>(this)->Build(bank);
  Report(bank);
}

bool SpriteAtlas::ReadPage(int i, const Band& band) const {
  if (i < 0 || size_t(i) >= pages_.size()) return false;
  const Page& page = pages_[size_t(i)];
  if (size_t(i) < pixels_.size()) {
    if (!pixels_[size_t(i)]) return false;
    band(0, page.h, static_cast<const Uint8*>(pixels_[size_t(i)]->pixels), pixels_[size_t(i)]->pitch);
    return true;
  }
  if (!file_) return false;
  const size_t pitch = size_t(page.w) * 4;
  std::vector<Uint8> rows(pitch * size_t(std::min(kBandRows, page.h)));
  bool ok = std::fseek(file_, offsets_[size_t(i)], SEEK_SET) == 0;
  for (int y = 0; ok && y < page.h; y += kBandRows) {
    const int n = std::min(kBandRows, page.h - y);
    ok = std::fread(rows.data(), pitch, size_t(n), file_) == size_t(n);
    if (ok) band(y, n, rows.data(), int(pitch));
  }
  if (ok) return true;
  problems_.push_back("Sprites: cannot read the atlas cache: " + std::string(std::strerror(errno)));
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

bool SpriteAtlas::ReadFrame(const Region& region, std::vector<Uint8>& rgba) const {
  const SDL_Rect& r = region.rect;
  if (region.page < 0 || size_t(region.page) >= pages_.size()) return false;
  const size_t row = size_t(r.w) * 4;
  rgba.resize(row * size_t(r.h));
  if (size_t(region.page) < pixels_.size()) {
    const SDL_Surface* s = pixels_[size_t(region.page)];
    if (!s) return false;
    for (int y = 0; y < r.h; y++)
      std::memcpy(rgba.data() + size_t(y) * row,
                  static_cast<const Uint8*>(s->pixels) + size_t(r.y + y) * size_t(s->pitch) + size_t(r.x) * 4, row);
    return true;
  }
  if (!file_) return false;
  const long pitch = long(pages_[size_t(region.page)].w) * 4;
  bool ok = true;
  for (int y = 0; ok && y < r.h; y++)
    ok = std::fseek(file_, offsets_[size_t(region.page)] + long(r.y + y) * pitch + long(r.x) * 4, SEEK_SET) == 0 &&
         std::fread(rgba.data() + size_t(y) * row, row, 1, file_) == 1;
  if (ok) return true;
  problems_.push_back("Sprites: cannot read the atlas cache: " + std::string(std::strerror(errno)));
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

const SpriteAtlas::Region* SpriteAtlas::Find(int sprite, int frame) const {
  if (sprite < 0 || size_t(sprite) >= regions_.size()) return nullptr;
  const auto& frames = regions_[size_t(sprite)];
  if (frame < 0 || size_t(frame) >= frames.size() || frames[size_t(frame)].page < 0) return nullptr;
  return &frames[size_t(frame)];
}

void SpriteAtlas::Build(const SpriteBank& bank) {
  FreePixels();
  if (file_) std::fclose(file_);
  file_ = nullptr;
  pages_.clear();
  offsets_.clear();
  const uint64_t hash = hash_;
  const std::filesystem::path cache = CachePath(hash);
  if (!cache.empty() && ReadCache(cache.string(), hash, bank)) return;
  // Rasterising: from here on, for the rest of the program, blocks of 128 KB and more are mapped on their
  // own and unmapped when freed. Left to itself glibc raises that threshold to the largest block freed so
  // far, a page (16 MB) or a frame (up to 1.6 MB), after which the pages and frames come from the threads'
  // arenas, whose free tops stay resident to the end (~25 MB at a first launch). Fixing it fixes the trim
  // threshold too, set well above its start (128 KB), or the heap's top would be handed back and taken
  // again on nearly every frame. And no thread started from here on (the rasterisers) makes an arena of its
  // own: they share those there are, as an arena's free top is never handed back (eight new ones kept
  // ~2.5 MB to the end). A launch that finds the cache leaves the allocator as it is.
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 4 * 1024 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  // Places first, from the sizes the metadata gives (every frame is fitted to them): shelf packing,
  // tallest first, the last page cut to what it holds.
  struct Item {
    int sprite, frame;
    Region* region;
  };
  std::vector<Item> items;
  regions_.assign(size_t(bank.size()), {});
  for (int i = 0; i < bank.size(); i++) {
    const SpriteInfo* s = bank.Get(i);
    regions_[size_t(i)].resize(size_t(std::max(0, s->frames)));
    for (int f = 0; f < s->frames; f++)
      if (s->width > 0 && s->height > 0) items.push_back({i, f, &regions_[size_t(i)][size_t(f)]});
  }
  auto size = [&](const Item& it) { return bank.Get(it.sprite); };
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return size(a)->height > size(b)->height; });
  struct PageSize {
    int w, h;
  };
  std::vector<PageSize> sizes;
  int shelfX = 0, shelfY = 0, shelfH = 0;
  auto newPage = [&](int w, int h) {
    sizes.push_back({w, h});
    shelfX = shelfY = shelfH = 0;
  };
  for (const Item& it : items) {
    const int fw = size(it)->width, fh = size(it)->height;
    const int w = fw + 2 * kPad, h = fh + 2 * kPad;
    if (w > kPageSize || h > kPageSize) {
      newPage(w, h);
    } else {
      if (sizes.empty() || sizes.back().w != kPageSize) newPage(kPageSize, kPageSize);
      if (shelfX + w > kPageSize) shelfY += shelfH, shelfX = 0, shelfH = 0;
      if (shelfY + h > kPageSize) newPage(kPageSize, kPageSize);
    }
    *it.region = {int(sizes.size()) - 1, SDL_Rect{shelfX + kPad, shelfY + kPad, fw, fh}};
    shelfX += w;
    shelfH = std::max(shelfH, h);
    if (sizes.back().w == kPageSize) sizes.back().h = std::max(shelfY + shelfH, 1);  // grows as it fills
  }
  for (size_t i = 0; i < sizes.size(); i++) {
    // A full page stays whole; only the page still filling is cut to its shelves.
    const bool last = i + 1 == sizes.size();
    const int h = sizes[i].w == kPageSize && !last ? kPageSize : sizes[i].h;
    pages_.push_back({sizes[i].w, h});
  }

  // Then the art, a page at a time, on several threads: each frame is rasterised and copied into its place.
  std::vector<std::vector<const Item*>> onPage(pages_.size());
  for (const Item& it : items) onPage[size_t(it.region->page)].push_back(&it);
  std::vector<std::string> errors;
  pixels_.assign(pages_.size(), nullptr);
  auto rasterise = [&](size_t p) {
    pixels_[p] = SDL_CreateRGBSurfaceWithFormat(0, pages_[p].w, pages_[p].h, 32, SDL_PIXELFORMAT_RGBA32);
    const std::vector<const Item*>& todo = onPage[p];
    std::vector<std::string> failed(todo.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
      std::vector<Uint8> scratch;
      for (size_t k = next++; k < todo.size(); k = next++) {
        const Item& it = *todo[k];
        std::string& error = failed[k];
        SDL_Surface* surf =
            Rasterise(bank.FramePath(it.sprite, it.frame), size(it)->width, size(it)->height, scratch, error);
        SDL_Surface* page = pixels_[p];
        if (!surf || !page) {
          error = bank.FramePath(it.sprite, it.frame) + ": " + (surf ? "no page" : error);
          it.region->page = -1;
          if (surf) SDL_FreeSurface(surf);
          continue;
        }
        error.clear();
        it.region->page = int(p);  // (again, where a first try failed)
        const SDL_Rect& r = it.region->rect;
        for (int y = 0; y < r.h; y++)
          std::memcpy(static_cast<Uint8*>(page->pixels) + size_t(r.y + y) * size_t(page->pitch) + size_t(r.x) * 4,
                      static_cast<const Uint8*>(surf->pixels) + size_t(y) * size_t(surf->pitch), size_t(r.w) * 4);
        SDL_FreeSurface(surf);
      }
    };
    const size_t most = std::clamp<size_t>(todo.size(), 1, 8);
    const unsigned threads = unsigned(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, most));
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; t++) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (std::string& e : failed)
      if (!e.empty()) errors.push_back(std::move(e));
  };
  // With a cache folder each page is written as soon as it is made and let go, so the pages are never all in
  // memory at once (the atlas is tens of megabytes). Only a whole atlas is kept: one missing a frame is made
  // again next time, and says so again; once kept it is read from the cache like any other.
  bool kept = false;
  if (!cache.empty()) {
    CacheWriter writer(cache.string());
    if (writer.ok) {
      writer.Head(*this, hash);
      for (size_t p = 0; p < pages_.size() && writer.ok && errors.empty(); p++) {
        rasterise(p);
        if (pixels_[p]) writer.Page(pixels_[p]);
        SDL_FreeSurface(pixels_[p]);
        pixels_[p] = nullptr;
      }
      // The places were written before the pages were made: a frame that failed since leaves them stale.
      kept = errors.empty() && writer.Finish(true) && ReadCache(cache.string(), hash, bank);
    }
  }
  if (!kept) {
    // Held in memory: no cache folder, the file could not be written, or a frame failed.
    errors.clear();
    for (size_t p = 0; p < pages_.size(); p++) {
      SDL_FreeSurface(pixels_[p]);
      rasterise(p);
    }
  }
  for (const std::string& e : errors) problems_.push_back("Sprites: cannot rasterise " + e);
  if (kept) FreePixels();
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

SpriteTextures::SpriteTextures(SDL_Renderer* r, const SpriteAtlas& atlas, const SpriteBank& bank, int idleFrames)
    : r_(r), atlas_(atlas), bank_(bank), idle_(uint32_t(std::max(1, idleFrames))) {
  atlas.EnsurePixels(bank);
  places_.resize(size_t(bank.size()));
  for (int i = 0; i < bank.size(); i++) places_[size_t(i)].resize(size_t(std::max(0, bank.Get(i)->frames)));
  // Pixels held only in memory are let go once the window has its textures: every frame goes up now.
  keep_ = !atlas.cached();
  if (keep_)
    for (int i = 0; i < bank.size(); i++)
      for (int f = 0; f < bank.Get(i)->frames; f++) Upload(i, f);
}

SDL_Texture* SpriteTextures::Frame(int sprite, int frame, SDL_Rect& src) {
  if (sprite < 0 || size_t(sprite) >= places_.size() || frame < 0 || size_t(frame) >= places_[size_t(sprite)].size())
    return nullptr;
  Place& p = places_[size_t(sprite)][size_t(frame)];
  Place& placed = p.tried ? p : Upload(sprite, frame);
  if (placed.page < 0) return nullptr;
  placed.used = frame_;
  src = placed.rect;
  return pages_[size_t(placed.page)].texture;
}

void SpriteTextures::Sweep() {
  const uint32_t now = frame_++;
  // Looked over a few times a second: a frame idle a little longer than asked costs nothing.
  if (keep_ || now < nextSweep_) return;
  nextSweep_ = now + 30;
  for (auto& frames : places_)
    for (Place& p : frames)
      if (p.page >= 0 && now - p.used >= idle_) Release(p);
}

int SpriteTextures::NewPage(int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return -1;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  size_t i = 0;
  while (i < pages_.size() && pages_[i].texture) i++;
  if (i == pages_.size()) pages_.emplace_back();
  pages_[i] = Page{t, 0, 0};
  pageCount_++;
  return int(i);
}

bool SpriteTextures::Allot(int pw, int ph, Place& place) {
  if (pw > kShelved || ph > kShelved) {
    place.page = NewPage(pw, ph);
    if (place.page < 0) return false;
    pages_[size_t(place.page)].filled = kPageSize + 1;  // nothing else goes on it
    place.shelf = -1;
    place.rect = {0, 0, pw, ph};
    return true;
  }
  // On a shelf not much taller than the frame: the hole or the end that fits, on the fullest page, so
  // the pages least used empty first and go.
  int best = -1, bestHole = -1;
  auto fuller = [&](const Shelf& a, const Shelf& b) {
    const int fa = pages_[size_t(a.page)].frames, fb = pages_[size_t(b.page)].frames;
    return fa != fb ? fa > fb : a.h < b.h;
  };
  for (size_t i = 0; i < shelves_.size(); i++) {
    const Shelf& s = shelves_[i];
    if (s.page < 0 || s.h < ph || s.h > ph + ph / 2) continue;
    int hole = -1;
    for (size_t k = 0; k < s.holes.size(); k++)
      if (s.holes[k].w >= pw && (hole < 0 || s.holes[k].w < s.holes[size_t(hole)].w)) hole = int(k);
    if (hole < 0 && s.x + pw > kPageSize) continue;
    if (best < 0 || fuller(s, shelves_[size_t(best)])) best = int(i), bestHole = hole;
  }
  if (best < 0) {
    // A new shelf, on the fullest page with the rows for it, else on a new page.
    int page = -1;
    for (size_t i = 0; i < pages_.size(); i++)
      if (pages_[i].texture && pages_[i].filled + ph <= kPageSize &&
          (page < 0 || pages_[i].frames > pages_[size_t(page)].frames))
        page = int(i);
    if (page < 0) page = NewPage(kPageSize, kPageSize);
    if (page < 0) return false;
    size_t i = 0;
    while (i < shelves_.size() && shelves_[i].page >= 0) i++;
    if (i == shelves_.size()) shelves_.emplace_back();
    shelves_[i] = Shelf{page, pages_[size_t(page)].filled, ph, 0, 0, {}};
    pages_[size_t(page)].filled += ph;
    best = int(i);
  }
  Shelf& s = shelves_[size_t(best)];
  int x = s.x;
  if (bestHole >= 0) {
    Hole& hole = s.holes[size_t(bestHole)];
    x = hole.x;
    hole.x += pw, hole.w -= pw;
    if (hole.w == 0) s.holes.erase(s.holes.begin() + bestHole);
  } else {
    s.x += pw;
  }
  s.frames++;
  place.page = s.page;
  place.shelf = best;
  place.rect = {x, s.y, pw, ph};
  return true;
}

void SpriteTextures::Release(Place& place) {
  Page& page = pages_[size_t(place.page)];
  if (place.shelf >= 0) {
    Shelf& s = shelves_[size_t(place.shelf)];
    const int x = place.rect.x - kPad, w = place.rect.w + 2 * kPad;
    if (--s.frames == 0) {
      s.holes.clear(), s.x = 0;  // the whole width is free again
    } else if (x + w == s.x) {
      s.x = x;  // the end of the shelf comes back, with any holes now at the end
      for (bool merged = true; merged;) {
        merged = false;
        for (size_t k = 0; k < s.holes.size(); k++)
          if (s.holes[k].x + s.holes[k].w == s.x) {
            s.x = s.holes[k].x, s.holes.erase(s.holes.begin() + long(k)), merged = true;
            break;
          }
      }
    } else {
      s.holes.push_back({x, w});
    }
    // Empty shelves at the top of the page give their rows back.
    for (bool lowered = true; lowered;) {
      lowered = false;
      for (Shelf& t : shelves_)
        if (t.page == place.page && t.frames == 0 && t.y + t.h == page.filled) {
          page.filled = t.y, t = Shelf{}, lowered = true;
          break;
        }
    }
  }
  if (--page.frames == 0) {
    SDL_DestroyTexture(page.texture);
    for (Shelf& t : shelves_)
      if (t.page == place.page) t = Shelf{};
    page = Page{};
    pageCount_--;
  }
  frameCount_--;
  place = Place{};
}

SpriteTextures::Place& SpriteTextures::Upload(int sprite, int frame) {
  Place& place = places_[size_t(sprite)][size_t(frame)];
  place.tried = true;
  const SpriteAtlas::Region* region = atlas_.Find(sprite, frame);
  if (!region) return place;
  std::vector<Uint8> rgba;  // held only while it goes up: the largest frames are megabytes
  if (!atlas_.ReadFrame(*region, rgba)) {
    atlas_.EnsurePixels(bank_);  // the cache failed: the pages are made again
    region = atlas_.Find(sprite, frame);
    if (!region || !atlas_.ReadFrame(*region, rgba)) return place;
  }
  const int w = region->rect.w, h = region->rect.h, pw = w + 2 * kPad, ph = h + 2 * kPad;
  if (!Allot(pw, ph, place)) return place;
  // The frame with its transparent border, so filtering at its edge reads nothing of a neighbour.
  std::vector<Uint8> padded(size_t(pw) * size_t(ph) * 4, 0);
  for (int row = 0; row < h; row++)
    std::memcpy(padded.data() + (size_t(row + kPad) * size_t(pw) + kPad) * 4, rgba.data() + size_t(row) * size_t(w) * 4,
                size_t(w) * 4);
  const SDL_Rect area = place.rect;
  SDL_UpdateTexture(pages_[size_t(place.page)].texture, &area, padded.data(), pw * 4);
  place.rect = {area.x + kPad, area.y + kPad, w, h};
  place.used = frame_;
  pages_[size_t(place.page)].frames++;
  frameCount_++;
  return place;
}

SpriteTextures::~SpriteTextures() {
  for (const Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
}
