/*
 * Finds font files on disk, opens them with SDL_ttf, and turns lines of text into cached textures.
 * The first call to SdlFonts::Get searches the folders and opens each font of the table at its own
 * size; measuring uses those faces, and falls back to estimates where one is missing. Drawing goes
 * through TextCache::Line, which on a miss asks AtSize for a second face set to the wanted pixel
 * size. EndFrame advances the frame count that Line stamps on entries, and so decides when a
 * texture is dropped.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/world.h"

namespace {

namespace fs = std::filesystem;

// Font folders, searched in order; the first file of a name wins.
std::vector<fs::path> FontDirs() {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv("SKYSHAFT_FONT_DIR"); env && *env) dirs.emplace_back(env);
  if (const char* home = std::getenv("HOME"); home && *home) dirs.push_back(fs::path(home) / ".local/share/fonts");
  dirs.emplace_back("/usr/local/share/fonts");
  dirs.emplace_back("/usr/share/fonts");
  return dirs;
}

std::unordered_map<std::string, std::string> FindFontFiles() {
  std::unordered_map<std::string, std::string> found;
  for (const fs::path& dir : FontDirs()) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // The error code ends the walk of this folder only; the next folder starts with a fresh one. A
    // failed type check on one entry does not end it, as increment sets the code anew.
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // emplace leaves an existing name alone, which is what gives earlier folders priority.
      found.emplace(it->path().filename().string(), it->path().string());
    }
  }
  return found;
}

}  // namespace

SdlFonts& SdlFonts::Get() {
  static SdlFonts fonts;
  return fonts;
}

SdlFonts::SdlFonts() {
  if (!TTF_WasInit() && TTF_Init() != 0) problems_.push_back(std::string("TTF_Init failed: ") + TTF_GetError());
  const auto files = FindFontFiles();
  const auto& table = FontTable();
  for (size_t i = 0; i < table.size(); i++) {
    std::string path;
    // The path.empty() test makes the first listed name that was found win; fallback names count
    // only when none of the font's own were found.
    for (const char* name : table[i].files)
      if (auto it = files.find(name); path.empty() && it != files.end()) path = it->second;
    for (const char* name : FallbackFontFiles())
      if (auto it = files.find(name); path.empty() && it != files.end()) path = it->second;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), table[i].size);
    if (!f) {
      problems_.push_back(std::string("Font ") + table[i].name + ": no usable font file found; its text is not drawn");
      // An empty path makes AtSize return nullptr without trying the file again.
      path.clear();
    }
    // Both lists grow on every pass, even with an empty path and a null face, so the font id
    // indexes either one.
    files_.push_back(path);
    base_.push_back(f);
  }
}

// Faces are closed before TTF_Quit, since they need the library still running.
SdlFonts::~SdlFonts() {
  for (const Drawing& d : drawing_)
    if (d.font) TTF_CloseFont(d.font);
  for (TTF_Font* f : base_)
    if (f) TTF_CloseFont(f);
  if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* SdlFonts::Base(int font) const {
  // An unknown id measures as font 0; AtSize does the same, while File returns an empty string.
  if (font < 0 || size_t(font) >= base_.size()) font = 0;
  return base_.empty() ? nullptr : base_[size_t(font)];
}

double SdlFonts::Width(int font, std::string_view line) const {
  TTF_Font* f = Base(font);
  if (!f) return estimate_.Width(font, line);
  if (line.empty()) return 0;
  int w = 0, h = 0;
  // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
  const std::string s(line);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return estimate_.Width(font, line);
  return w;
}

double SdlFonts::LineHeight(int font) const {
  TTF_Font* f = Base(font);
  return f ? TTF_FontLineSkip(f) : estimate_.LineHeight(font);
}

double SdlFonts::GlyphHeight(int font) const {
  TTF_Font* f = Base(font);
  return f ? TTF_FontHeight(f) : estimate_.LineHeight(font);
}

const std::string& SdlFonts::File(int font) const {
  static const std::string none;
  return font >= 0 && size_t(font) < files_.size() ? files_[size_t(font)] : none;
}

TTF_Font* SdlFonts::AtSize(int font, int pixels) {
  if (font < 0 || size_t(font) >= files_.size()) font = 0;
  if (files_.empty() || files_[size_t(font)].empty()) return nullptr;
  drawing_.resize(files_.size());
  Drawing& d = drawing_[size_t(font)];
  if (d.font && d.pixels != pixels && TTF_SetFontSize(d.font, pixels) != 0) {
    TTF_CloseFont(d.font);  // a face that cannot take the size is opened at it afresh
    d = Drawing{};
  }
  if (!d.font) d.font = TTF_OpenFont(files_[size_t(font)].c_str(), pixels);
  // Size 0 goes with a null face, so the next call tries to open it again.
  d.pixels = d.font ? pixels : 0;
  return d.font;
}

size_t SdlFonts::facesOpen() const {
  return size_t(std::count_if(drawing_.begin(), drawing_.end(), [](const Drawing& d) { return d.font != nullptr; }));
}

void InstallTextMetrics(World& w) {
  SdlFonts& fonts = SdlFonts::Get();
  for (const std::string& line : fonts.problems()) w.Log(line);
  w.SetTextMetrics(&fonts);
}

// The cache must go before its renderer, because SDL_DestroyRenderer frees the renderer's textures
// itself.
TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextCache::Line(int font, int pixels, std::string_view text, int& w, int& h) {
  // Empty text leaves w and h untouched.
  if (text.empty()) return nullptr;
  auto key = std::make_tuple(font, pixels, std::string(text));
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry e;
    if (TTF_Font* f = SdlFonts::Get().AtSize(font, pixels)) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(f, std::get<2>(key).c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        e.texture = SDL_CreateTextureFromSurface(r_, s);
        e.w = s->w, e.h = s->h;
        SDL_FreeSurface(s);
        if (e.texture) {
          SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
          SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        }
      }
    }
    // Failures are stored too, with a null texture, so a line that cannot be drawn is not rendered
    // again on every frame it is asked for.
    it = entries_.emplace(std::move(key), e).first;
  }
  it->second.used = frame_;
  w = it->second.w, h = it->second.h;
  return it->second.texture;
}

void TextCache::EndFrame() {
  constexpr uint64_t kKeepFrames = 120;
  frame_++;
  if (frame_ % 30 != 0) return;  // looked over twice a second
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With checks every 30 frames, a line last used at frame 0 stays at 120 (120 is not above 120)
    // and goes at 150.
    if (frame_ - it->second.used > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // erase returns the next entry, so the loop advances only in the other branch.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}
