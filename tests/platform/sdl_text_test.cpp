/*
 * Draws one line of text through the shared fonts object at a run of sizes and compares each
 * result with a face newly opened from the same file at that size. Height, surface size and pixels
 * must all agree, so anything left over from an earlier size shows up as a difference.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_text.h"

namespace {

// The line's pixels as the font draws it, white on transparent.
std::vector<Uint8> Drawn(TTF_Font* f, const char* text, int& w, int& h) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
  // A failed render gives an empty vector and leaves w and h as they were.
  if (!s) return {};
  w = s->w, h = s->h;
  std::vector<Uint8> px(size_t(s->w) * size_t(s->h) * 4);
  // Copied row by row because the pitch can exceed four bytes a pixel, and padding must not enter
  // the comparison.
  for (int y = 0; y < s->h; y++)
    std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4, static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch),
                size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return px;
}

TEST(SdlFontsTest, EverySizeAskedForDrawsAsAFaceOpenedAtThatSizeAndOneFaceAFontStaysOpen) {
  SdlFonts& fonts = SdlFonts::Get();
  if (fonts.File(0).empty()) GTEST_SKIP() << "no font file on this machine";
  const char* text = "Skyshaft 1234";
  // Growing text, back to where it started, another font between, and a size asked twice running.
  for (const auto& [font, px] : std::vector<std::pair<int, int>>{{0, 10}, {0, 11}, {0, 30}, {0, 47}, {1, 20},
                                                                  {0, 10}, {0, 10}, {1, 64}, {0, 30}}) {
    SCOPED_TRACE(std::to_string(font) + " at " + std::to_string(px) + " px");
    TTF_Font* drawing = fonts.AtSize(font, px);
    if (fonts.File(font).empty()) continue;
    ASSERT_NE(drawing, nullptr);
    TTF_Font* fresh = TTF_OpenFont(fonts.File(font).c_str(), px);
    ASSERT_NE(fresh, nullptr);
    int w = 0, h = 0, freshW = 0, freshH = 0;
    const std::vector<Uint8> drawn = Drawn(drawing, text, w, h), expected = Drawn(fresh, text, freshW, freshH);
    EXPECT_EQ(TTF_FontHeight(drawing), TTF_FontHeight(fresh));
    // Closed before the next ASSERT, which returns from the test when it fails.
    TTF_CloseFont(fresh);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(w, freshW);
    EXPECT_EQ(h, freshH);
    EXPECT_EQ(drawn, expected);
    // Six different font and size pairs are asked for, but only fonts 0 and 1.
    EXPECT_LE(fonts.facesOpen(), 2u);
  }
}

}  // namespace
