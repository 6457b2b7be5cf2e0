#include <gtest/gtest.h>

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sprites.h"
#include "platform/sdl/sdl_sprites.h"
#include "platform/sim/headless.h"

namespace {

namespace fs = std::filesystem;

// Two sprites of plain SVG art (one of two frames) in a folder of their own, and a cache folder of its own.
class AtlasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempDataDir();
    fs::create_directories(dir_ / "sprites");
    Art("dot", "#ff0000");
    Art("bar_0", "#00ff00");
    Art("bar_1", "#0000ff");
    const char* old = std::getenv("XDG_CACHE_HOME");
    oldCache_ = old ? old : "";
    setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    if (oldCache_.empty()) {
      unsetenv("XDG_CACHE_HOME");
    } else {
      setenv("XDG_CACHE_HOME", oldCache_.c_str(), 1);
    }
    fs::remove_all(dir_);
  }
  void Art(const std::string& name, const std::string& color) {
    std::ofstream(dir_ / "sprites" / (name + ".svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="12" viewBox="0 0 16 12">)"
        << R"(<rect x="2" y="2" width="10" height="8" fill=")" << color << R"("/></svg>)";
  }
  // The cache folder made unusable (a file stands where it would be), so no cache file can be kept.
  void NoCacheFolder() {
    std::ofstream(dir_ / "not_a_folder") << "x";
    setenv("XDG_CACHE_HOME", (dir_ / "not_a_folder").c_str(), 1);
  }
  // A bank loaded afresh, so the atlas is looked up again.
  void Load(SpriteBank& bank, const std::string& more = "") {
    bank.LoadJson(nlohmann::json::parse(R"({"dot": {"size": [16, 12], "origin": [8, 6]},
                                            "bar": {"size": [16, 12], "origin": [8, 6], "frames": 2})" +
                                        more + "}"),
                  dir_.string());
    bank.log = [this](const std::string& line) { logged_.push_back(line); };
  }
  std::vector<fs::path> CacheFiles() const {
    std::vector<fs::path> out;
    if (fs::exists(dir_ / "cache" / "skyshaft"))
      for (const auto& e : fs::directory_iterator(dir_ / "cache" / "skyshaft")) out.push_back(e.path());
    return out;
  }
  // The colour at the middle of a frame's place in the atlas, as 0xRRGGBB; -1 when it cannot be read.
  static int Middle(const SpriteAtlas& atlas, int sprite, int frame) {
    const SpriteAtlas::Region* r = atlas.Find(sprite, frame);
    if (!r) return -1;
    const int x = r->rect.x + r->rect.w / 2, y = r->rect.y + r->rect.h / 2;
    int color = -1;
    atlas.ReadPage(r->page, [&](int top, int rows, const Uint8* pixels, int pitch) {
      if (y < top || y >= top + rows) return;
      const Uint8* p = pixels + size_t(y - top) * size_t(pitch) + size_t(x) * 4;
      color = p[0] << 16 | p[1] << 8 | p[2];
    });
    return color;
  }
  fs::path dir_;
  std::string oldCache_;
  std::vector<std::string> logged_;
};

TEST_F(AtlasTest, EveryFrameIsDrawnInItsPlaceAndTheAtlasIsCached) {
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  EXPECT_EQ(Middle(atlas, bank.Find("dot"), 0), 0xff0000);
  EXPECT_EQ(Middle(atlas, bank.Find("bar"), 0), 0x00ff00);
  EXPECT_EQ(Middle(atlas, bank.Find("bar"), 1), 0x0000ff);
  EXPECT_EQ(CacheFiles().size(), 1u);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AtlasTest, UnchangedArtIsReadBackFromTheCache) {
  SpriteBank first;
  Load(first);
  const SpriteAtlas& built = SpriteAtlas::For(first);
  const int bar = first.Find("bar");
  const int before = Middle(built, bar, 1);
  ASSERT_EQ(CacheFiles().size(), 1u);
  const fs::path cache = CacheFiles()[0];
  // Mark the cached pixels: what the atlas hands out shows the mark, pixels held from the rasteriser would not.
  {
    std::fstream f(cache, std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_EQ(built.pages().size(), 1u);  // the page's pixels end the file
    const SpriteAtlas::Region* r = built.Find(bar, 1);
    const SpriteAtlas::Page& page = built.pages()[0];
    const size_t pixels = bytes.size() - size_t(page.w) * size_t(page.h) * 4;
    const size_t at = pixels + (size_t(r->rect.y + r->rect.h / 2) * size_t(page.w) + size_t(r->rect.x + r->rect.w / 2)) * 4;
    ASSERT_LT(at + 2, bytes.size());
    bytes[at] = char(0x12), bytes[at + 1] = char(0x34), bytes[at + 2] = char(0x56);
    f.seekp(0);
    f.write(bytes.data(), std::streamsize(bytes.size()));
  }
  EXPECT_EQ(Middle(built, bar, 1), 0x123456);
  EXPECT_NE(before, 0x123456);
}

TEST_F(AtlasTest, ChangedArtOrABrokenCacheIsMadeAgain) {
  SpriteBank first;
  Load(first);
  const int dot = first.Find("dot");
  EXPECT_EQ(Middle(SpriteAtlas::For(first), dot, 0), 0xff0000);
  ASSERT_EQ(CacheFiles().size(), 1u);

  Art("dot", "#ffff00");  // same name and size, new art
  SpriteBank changed;
  Load(changed);
  EXPECT_EQ(Middle(SpriteAtlas::For(changed), dot, 0), 0xffff00);

  // Each cut short, then each art read again: the atlas is made again and its cache written whole.
  std::vector<uintmax_t> sizes;
  for (const fs::path& f : CacheFiles()) {
    sizes.push_back(fs::file_size(f));
    fs::resize_file(f, fs::file_size(f) / 2);
  }
  ASSERT_EQ(sizes.size(), 2u);
  Art("dot", "#ff0000");
  SpriteBank cutFirst;
  Load(cutFirst);
  EXPECT_EQ(Middle(SpriteAtlas::For(cutFirst), dot, 0), 0xff0000);
  Art("dot", "#ffff00");
  SpriteBank cutChanged;
  Load(cutChanged);
  EXPECT_EQ(Middle(SpriteAtlas::For(cutChanged), dot, 0), 0xffff00);
  std::vector<uintmax_t> after;
  for (const fs::path& f : CacheFiles()) after.push_back(fs::file_size(f));
  EXPECT_EQ(after, sizes);
  EXPECT_TRUE(logged_.empty());
}

// Art that cannot be read, on a page after one already made (a sprite wider than a page has one of its own):
// the rest is drawn from memory, nothing is cached, and the failure is said once; mended, the atlas is made
// whole and cached.
TEST_F(AtlasTest, ArtThatCannotBeReadIsLeftOutAndNothingIsCached) {
  const std::string wide = R"(, "wide": {"size": [2100, 10], "origin": [0, 0]})";
  std::ofstream(dir_ / "sprites" / "wide.svg") << "not an image";
  SpriteBank broken;
  Load(broken, wide);
  const int dot = broken.Find("dot"), bar = broken.Find("bar"), w = broken.Find("wide");
  const SpriteAtlas& atlas = SpriteAtlas::For(broken);
  ASSERT_EQ(atlas.pages().size(), 2u);
  EXPECT_EQ(Middle(atlas, dot, 0), 0xff0000);
  EXPECT_EQ(Middle(atlas, bar, 1), 0x0000ff);
  EXPECT_EQ(atlas.Find(w, 0), nullptr);
  EXPECT_FALSE(atlas.cached());
  EXPECT_TRUE(CacheFiles().empty());
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("cannot rasterise"), std::string::npos) << logged_[0];

  std::ofstream(dir_ / "sprites" / "wide.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="2100" height="10" viewBox="0 0 2100 10">)"
      << R"(<rect x="0" y="0" width="2100" height="10" fill="#00ffff"/></svg>)";
  SpriteBank mended;
  Load(mended, wide);
  const SpriteAtlas& whole = SpriteAtlas::For(mended);
  EXPECT_EQ(Middle(whole, w, 0), 0x00ffff);
  EXPECT_EQ(Middle(whole, dot, 0), 0xff0000);
  EXPECT_TRUE(whole.cached());
  EXPECT_EQ(CacheFiles().size(), 1u);
  EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(AtlasTest, ACacheRemovedOrReplacedAfterItWasCheckedStillGivesItsPixels) {
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  const int bar = bank.Find("bar");
  ASSERT_EQ(CacheFiles().size(), 1u);
  const fs::path cache = CacheFiles()[0];
  fs::remove(cache);
  EXPECT_EQ(Middle(atlas, bar, 1), 0x0000ff) << "removed";
  std::ofstream(cache, std::ios::binary) << "another program's cache";
  EXPECT_EQ(Middle(atlas, bar, 0), 0x00ff00) << "replaced";
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AtlasTest, PixelsTheCacheLosesAreMadeAgain) {
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  const int dot = bank.Find("dot");
  ASSERT_EQ(CacheFiles().size(), 1u);
  fs::resize_file(CacheFiles()[0], 64);  // the very file the atlas reads, cut short under it
  EXPECT_EQ(Middle(atlas, dot, 0), -1);
  atlas.EnsurePixels(bank);
  EXPECT_EQ(Middle(atlas, dot, 0), 0xff0000);
  ASSERT_EQ(logged_.size(), 1u);
  EXPECT_NE(logged_[0].find("cannot read the atlas cache"), std::string::npos) << logged_[0];
}

// What a frame's texture shows at its middle, drawn on a software renderer, as 0xRRGGBB.
int Drawn(SDL_Renderer* r, SDL_Surface* target, SDL_Texture* t, const SDL_Rect& src) {
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const SDL_Rect dst{0, 0, src.w, src.h};
  SDL_RenderCopy(r, t, &src, &dst);
  SDL_RenderPresent(r);
  // The middle of what shows of it on the target.
  const int x = std::min(src.w, target->w) / 2, y = std::min(src.h, target->h) / 2;
  const Uint8* p = static_cast<const Uint8*>(target->pixels) + size_t(y) * size_t(target->pitch) + size_t(x) * 4;
  return p[0] << 16 | p[1] << 8 | p[2];
}

// A software renderer drawing into a small surface of its own.
struct Canvas {
  Canvas() : target(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32)),
             r(target ? SDL_CreateSoftwareRenderer(target) : nullptr) {}
  ~Canvas() {
    if (r) SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
  }
  SDL_Surface* target;
  SDL_Renderer* r;
};

TEST_F(AtlasTest, AFrameGoesUpTheFirstTimeItIsDrawnAndShowsItsOwnArt) {
  struct Case {
    const char* what;
    bool cache;
    int pagesBeforeDrawing;
    int dotColor;  // its own art, so each case has an atlas of its own
  };
  for (const Case& c : std::vector<Case>{{"read from the cache as drawn", true, 0, 0xff0000},
                                         {"no cache: all up at once", false, 1, 0xff00ff}}) {
    SCOPED_TRACE(c.what);
    char color[8];
    std::snprintf(color, sizeof color, "#%06x", c.dotColor);
    Art("dot", color);
    if (!c.cache) NoCacheFolder();
    SpriteBank bank;
    Load(bank);
    const SpriteAtlas& atlas = SpriteAtlas::For(bank);
    Canvas canvas;
    ASSERT_NE(canvas.r, nullptr) << SDL_GetError();
    SpriteTextures textures(canvas.r, atlas, bank);
    SpriteAtlas::DropPixels();  // as the window does after its first frame
    EXPECT_EQ(textures.pages(), c.pagesBeforeDrawing);
    const int dot = bank.Find("dot"), bar = bank.Find("bar");
    const std::pair<int, int> frames[] = {{dot, 0}, {bar, 1}, {bar, 0}, {dot, 0}};
    const int colors[] = {c.dotColor, 0x0000ff, 0x00ff00, c.dotColor};
    std::vector<SDL_Rect> places;
    for (size_t i = 0; i < std::size(frames); i++) {
      SDL_Rect src{};
      SDL_Texture* t = textures.Frame(frames[i].first, frames[i].second, src);
      ASSERT_NE(t, nullptr) << i;
      EXPECT_EQ(src.w, 16);
      EXPECT_EQ(src.h, 12);
      EXPECT_EQ(Drawn(canvas.r, canvas.target, t, src), colors[i]) << i;
      places.push_back(src);
    }
    EXPECT_EQ(textures.pages(), 1);
    EXPECT_EQ(textures.frames(), 3);
    EXPECT_EQ(places[3].x, places[0].x) << "drawn again from where it went up";
    EXPECT_EQ(places[3].y, places[0].y);
    EXPECT_NE(places[1].x, places[2].x) << "each frame has its own place";
    SDL_Rect src{};
    EXPECT_EQ(textures.Frame(bank.size(), 0, src), nullptr);
    EXPECT_EQ(textures.Frame(bar, 2, src), nullptr);
  }
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AtlasTest, FramesLongUndrawnGiveTheirPlacesBackAndComeBackWithTheirOwnArt) {
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  Canvas canvas;
  ASSERT_NE(canvas.r, nullptr) << SDL_GetError();
  constexpr int kIdle = 40;
  SpriteTextures textures(canvas.r, atlas, bank, kIdle);
  const int dot = bank.Find("dot"), bar = bank.Find("bar");
  const std::pair<int, int> kDot{dot, 0}, kBar0{bar, 0}, kBar1{bar, 1};
  std::map<std::pair<int, int>, SDL_Rect> first;
  for (const auto& f : {kDot, kBar0, kBar1}) ASSERT_NE(textures.Frame(f.first, f.second, first[f]), nullptr);
  // Frames drawn every frame stay where they are; the others go after kIdle frames or a little more.
  auto play = [&](std::vector<std::pair<int, int>> drawn, int framesLeft) {
    int n = 0;
    for (; n < 4 * kIdle && textures.frames() > framesLeft; n++) {
      for (const auto& f : drawn) {
        SDL_Rect src{};
        ASSERT_NE(textures.Frame(f.first, f.second, src), nullptr);
        EXPECT_EQ(src.x, first[f].x) << "drawn every frame, kept";
        EXPECT_EQ(src.y, first[f].y);
      }
      textures.Sweep();
    }
    EXPECT_GE(n, kIdle) << "given back before it was idle";
    EXPECT_EQ(textures.frames(), framesLeft);
  };
  struct Step {
    const char* what;
    std::vector<std::pair<int, int>> drawn;
    int framesLeft, pagesLeft;
  };
  const Step steps[] = {{"the middle frame goes", {kDot, kBar1}, 2, 1},
                        {"two go, the page stays", {kDot}, 1, 1},
                        {"the last goes, and its page", {}, 0, 0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    play(step.drawn, step.framesLeft);
    EXPECT_EQ(textures.pages(), step.pagesLeft);
    if (step.framesLeft == 2) {
      // Its place is free for the next frame that fits: it goes back there.
      SDL_Rect src{};
      SDL_Texture* t = textures.Frame(kBar0.first, kBar0.second, src);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(src.x, first[kBar0].x);
      EXPECT_EQ(src.y, first[kBar0].y);
      EXPECT_EQ(Drawn(canvas.r, canvas.target, t, src), 0x00ff00);
      EXPECT_EQ(textures.frames(), 3);
      EXPECT_EQ(textures.pages(), 1);
    }
  }
  // Drawn again, each comes back with its own art.
  const std::pair<std::pair<int, int>, int> again[] = {{kBar1, 0x0000ff}, {kDot, 0xff0000}, {kBar0, 0x00ff00}};
  for (const auto& [f, color] : again) {
    SDL_Rect src{};
    SDL_Texture* t = textures.Frame(f.first, f.second, src);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Drawn(canvas.r, canvas.target, t, src), color);
  }
  EXPECT_EQ(textures.pages(), 1);
  EXPECT_EQ(textures.frames(), 3);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AtlasTest, ALargeFrameGoesUpAloneAndItsTextureGoesWhenItIsLongUndrawn) {
  std::ofstream(dir_ / "sprites" / "wide.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="10" viewBox="0 0 300 10">)"
      << R"(<rect width="300" height="10" fill="#ffff00"/></svg>)";
  SpriteBank bank;
  Load(bank, R"(, "wide": {"size": [300, 10], "origin": [150, 5]})");
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  Canvas canvas;
  ASSERT_NE(canvas.r, nullptr) << SDL_GetError();
  constexpr int kIdle = 40;
  SpriteTextures textures(canvas.r, atlas, bank, kIdle);
  const int dot = bank.Find("dot"), wide = bank.Find("wide");
  SDL_Rect src{};
  SDL_Texture* dotPage = textures.Frame(dot, 0, src);
  SDL_Texture* alone = textures.Frame(wide, 0, src);
  ASSERT_NE(alone, nullptr);
  EXPECT_NE(alone, dotPage);
  EXPECT_EQ(textures.pages(), 2);
  EXPECT_EQ(Drawn(canvas.r, canvas.target, alone, src), 0xffff00);
  for (int n = 0; n < 4 * kIdle && textures.pages() == 2; n++) {
    ASSERT_EQ(textures.Frame(dot, 0, src), dotPage);
    textures.Sweep();
  }
  EXPECT_EQ(textures.pages(), 1) << "its texture went, the small frames' page stays";
  SDL_Texture* again = textures.Frame(wide, 0, src);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Drawn(canvas.r, canvas.target, again, src), 0xffff00);
  EXPECT_EQ(textures.pages(), 2);
  EXPECT_TRUE(logged_.empty());
}

TEST_F(AtlasTest, FramesTheAtlasCannotGiveAgainStayUpHoweverLongUndrawn) {
  NoCacheFolder();
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  Canvas canvas;
  ASSERT_NE(canvas.r, nullptr) << SDL_GetError();
  SpriteTextures textures(canvas.r, atlas, bank, 1);
  SpriteAtlas::DropPixels();
  for (int frame = 0; frame < 100; frame++) textures.Sweep();
  EXPECT_EQ(textures.pages(), 1);
  EXPECT_EQ(textures.frames(), 3);
  SDL_Rect src{};
  SDL_Texture* t = textures.Frame(bank.Find("bar"), 1, src);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Drawn(canvas.r, canvas.target, t, src), 0x0000ff);
}

TEST_F(AtlasTest, AnAtlasNoCacheCanKeepIsHeldInMemoryUntilDropped) {
  NoCacheFolder();
  SpriteBank bank;
  Load(bank);
  const SpriteAtlas& atlas = SpriteAtlas::For(bank);
  const int bar = bank.Find("bar");
  EXPECT_EQ(Middle(atlas, bar, 1), 0x0000ff);
  SpriteAtlas::DropPixels();
  EXPECT_EQ(Middle(atlas, bar, 1), -1);
  EXPECT_NE(atlas.Find(bar, 1), nullptr) << "the places stay";
  atlas.EnsurePixels(bank);
  EXPECT_EQ(Middle(atlas, bar, 1), 0x0000ff);
  EXPECT_TRUE(logged_.empty());
}

// The game's art, made twice, each time over a heap filled with another byte: a frame whose pixels depend on
// what memory held before (the rasteriser reading memory it never wrote) differs, as its cache would from
// launch to launch.
TEST_F(AtlasTest, TheGamesArtComesOutTheSameWhateverTheMemoryHeldBefore) {
#ifndef __GLIBC__
  GTEST_SKIP() << "needs glibc's malloc to fill the heap";
#else
  NoCacheFolder();
  // Each frame's name and pixels. The atlas is keyed by its folder, so each of two links to the asset
  // folder makes it anew.
  auto make = [this](const char* link, int fill) {
    std::vector<std::pair<std::string, std::vector<Uint8>>> frames;
    fs::create_directory_symlink(fs::absolute(AssetDir()), dir_ / link);
    SpriteBank bank;
    EXPECT_TRUE(bank.LoadDir((dir_ / link).string()));
    bank.log = [this](const std::string& line) { logged_.push_back(line); };
    mallopt(M_PERTURB, fill);
    const SpriteAtlas& atlas = SpriteAtlas::For(bank);
    mallopt(M_PERTURB, 0);
    for (int i = 0; i < bank.size(); i++)
      for (int f = 0; f < bank.Get(i)->frames; f++) {
        frames.push_back({bank.Get(i)->name + "/" + std::to_string(f), {}});
        const SpriteAtlas::Region* r = atlas.Find(i, f);
        EXPECT_TRUE(r && atlas.ReadFrame(*r, frames.back().second)) << frames.back().first;
      }
    return frames;
  };
  const auto first = make("first", 0x55), second = make("second", 0xaa);
  ASSERT_EQ(first.size(), second.size());
  std::string differ;
  for (size_t k = 0; k < first.size(); k++)
    if (first[k] != second[k]) differ += " " + first[k].first;
  EXPECT_EQ(differ, "");
  EXPECT_TRUE(logged_.empty());
#endif
}

}  // namespace
