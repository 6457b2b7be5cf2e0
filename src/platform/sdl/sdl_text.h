#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text.h"

class World;

// The game's fonts through SDL2_ttf: files found once by searching the font folders ($SKYSHAFT_FONT_DIR
// first, then /usr/share/fonts and the other usual places), opened at their size for measuring and at
// any pixel size for drawing. One per process.
class SdlFonts final : public TextMetrics {
 public:
  static SdlFonts& Get();
  ~SdlFonts() override;

  double Width(int font, std::string_view line) const override;
  double LineHeight(int font) const override;
  // The drawn height of one line at scale 1 (the glyph box, not the row distance).
  double GlyphHeight(int font) const;
  // The font at a pixel size, for drawing; nullptr when the font has no file. Valid until the next call:
  // each font has one face for drawing, set to the size asked for (a face open at every size text
  // grows through holds its own tables and glyphs, a few hundred KB each).
  TTF_Font* AtSize(int font, int pixels);
  // Faces open for drawing, at most one a font.
  size_t facesOpen() const;
  // The file a font was found in ("" when none).
  const std::string& File(int font) const;
  // What went wrong while finding and opening the fonts, one line each.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  SdlFonts();
  TTF_Font* Base(int font) const;
  std::vector<std::string> files_;  // by font id
  std::vector<TTF_Font*> base_;     // by font id, at the font's own size
  struct Drawing {
    TTF_Font* font = nullptr;
    int pixels = 0;  // its size now
  };
  std::vector<Drawing> drawing_;  // by font id
  std::vector<std::string> problems_;
  EstimatedTextMetrics estimate_;
};

// Makes the world measure text with the real fonts.
void InstallTextMetrics(World& w);

// One renderer's textures of drawn text lines, kept while they are in use.
class TextCache {
 public:
  explicit TextCache(SDL_Renderer* r) : r_(r) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // White text of one line at a pixel size; nullptr for empty text or a missing font.
  SDL_Texture* Line(int font, int pixels, std::string_view text, int& w, int& h);
  // Drops lines not used for a while; call once per presented frame.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  SDL_Renderer* r_;
  std::map<std::tuple<int, int, std::string>, Entry> entries_;
  uint64_t frame_ = 0;
};
