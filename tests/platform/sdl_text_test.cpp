#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <vector>

#include "platform/sdl/sdl_text.h"

namespace {

// The line's pixels as the font draws it, white on transparent.
std::vector<Uint8> Drawn(TTF_Font* f, const char* text, int& w, int& h) {
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text, SDL_Color{255, 255, 255, 255});
  if (!s) return {};
  w = s->w, h = s->h;
  std::vector<Uint8> px(size_t(s->w) * size_t(s->h) * 4);
  for (int y = 0; y < s->h; y++)
    std::memcpy(px.data() + size_t(y) * size_t(s->w) * 4, static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch),
                size_t(s->w) * 4);
  SDL_FreeSurface(s);
  return px;
}

TEST(SdlFontsTest, FewSizesStayOpenAndASizeOpenedAgainDrawsAsBefore) {
  SdlFonts& fonts = SdlFonts::Get();
  if (fonts.File(0).empty()) GTEST_SKIP() << "no font file on this machine";
  const char* text = "Skyshaft 1234";
  constexpr int kFirst = 10, kHeld = 30;
  int firstW = 0, firstH = 0;
  TTF_Font* first = fonts.AtSize(0, kFirst);
  ASSERT_NE(first, nullptr);
  const std::vector<Uint8> before = Drawn(first, text, firstW, firstH);
  ASSERT_FALSE(before.empty());
  TTF_Font* held = fonts.AtSize(0, kHeld);
  // Growing text: a size a frame, while one size stays in use throughout.
  for (int px = kFirst + 1; px < kFirst + 1 + 3 * int(SdlFonts::kSizesKept); px++) {
    if (px == kHeld) continue;
    ASSERT_NE(fonts.AtSize(0, px), nullptr) << px;
    EXPECT_LE(fonts.sizesOpen(), SdlFonts::kSizesKept) << px;
    EXPECT_EQ(fonts.AtSize(0, kHeld), held) << "the size in use stays open, " << px;
  }
  TTF_Font* again = fonts.AtSize(0, kFirst);
  ASSERT_NE(again, nullptr);
  int w = 0, h = 0;
  EXPECT_EQ(Drawn(again, text, w, h), before);
  EXPECT_EQ(w, firstW);
  EXPECT_EQ(h, firstH);
}

}  // namespace
