#include "support/shots.h"

#include "engine/world.h"
#include "platform/sdl/sdl_presenter.h"

bool SaveFramePng(const World& w, const std::filesystem::path& file) {
  return SaveDrawListPng(w.draw, w.sprites, w.windowWidth, w.windowHeight, file.c_str());
}
