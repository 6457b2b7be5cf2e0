#include "support/shots.h"

#include "engine/world.h"
#include <SDL.h>

#include "platform/sdl/sdl_presenter.h"

bool SaveFramePng(const World& w, const std::filesystem::path& file) {
  // Text is rasterised through SDL's font library, which wants SDL up while it works.
  SDL_Init(0);
  const bool ok = SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str());
  SDL_Quit();
  return ok;
}
