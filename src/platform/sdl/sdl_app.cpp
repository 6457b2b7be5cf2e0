#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/world.h"
#include "platform/sdl/sdl_presenter.h"

std::string SdlPrefPath() {
  char* p = SDL_GetPrefPath("", "skyshaft");
  if (!p) return "";
  std::string path(p);
  SDL_free(p);
  return path;
}

namespace {

void PumpEvents(World& w, SDL_Window* window, bool& quit) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!e.key.repeat) w.input.SetKey(SDL_GetScancodeName(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION: w.input.SetMouse(e.motion.x, e.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        w.input.SetMouse(e.button.x, e.button.y);
        w.input.SetButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.input.ReleaseAll();
        break;
      default: break;
    }
  }
  SDL_GetWindowSize(window, &w.windowWidth, &w.windowHeight);
}

}  // namespace

int RunWindow(World& w) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window = SDL_CreateWindow("Skyshaft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w.windowWidth, w.windowHeight, SDL_WINDOW_RESIZABLE);
  if (!window) {
    std::fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  SdlPresenter presenter(renderer);

  w.StartRoom();
  SDL_SetWindowSize(window, w.windowWidth, w.windowHeight);

  // A fixed step: every frame runs all its events; when the window falls behind, up to a few frames
  // catch up and only the last one is shown, and time beyond that is dropped rather than owed.
  constexpr int kMaxCatchUp = 4;
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 0;
  bool quit = false, ok = true;
  while (!quit && ok) {
    PumpEvents(w, window, quit);
    const Uint64 now = SDL_GetPerformanceCounter();
    owed += double(now - last) / freq;
    last = now;
    const double frameTime = 1.0 / (w.roomSpeed > 0 ? w.roomSpeed : 60);
    int ran = 0;
    while (owed >= frameTime && ran < kMaxCatchUp && ok) {
      ok = w.Frame();
      owed -= frameTime;
      ran++;
    }
    if (ran == kMaxCatchUp && owed >= frameTime) owed = 0;
    if (ran > 0) {
      presenter.Present(w.draw, w.windowWidth, w.windowHeight);
      SDL_RenderPresent(renderer);
    } else {
      SDL_Delay(1);
    }
    int ww, wh;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != w.windowWidth || wh != w.windowHeight) SDL_SetWindowSize(window, w.windowWidth, w.windowHeight);
  }

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
