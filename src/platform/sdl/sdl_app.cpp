#include "platform/sdl/sdl_app.h"

#include <SDL.h>
#include <SDL_image.h>

#include <time.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/world.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_presenter.h"
#include "platform/sdl/sdl_sprites.h"
#include "platform/sdl/sdl_text.h"

std::string SdlPrefPath() {
  char* p = SDL_GetPrefPath("", "skyshaft");
  if (!p) return "";
  std::string path(p);
  SDL_free(p);
  return path;
}

namespace {

// Game controllers by the engine's device slots: a pad takes the first free slot when it is plugged in
// (or found at start) and frees it when it is pulled out.
class Gamepads {
 public:
  ~Gamepads() {
    for (SDL_GameController* c : pads_)
      if (c) SDL_GameControllerClose(c);
  }

  void Open(World& w, int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (Slot(id) >= 0) return;  // already open: the start-up scan and the added event both report it
    for (int slot = 0; slot < kGamepadSlots; slot++) {
      if (pads_[size_t(slot)]) continue;
      SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
      if (!c) {
        w.Log(std::string("Gamepad could not be opened: ") + SDL_GetError());
        return;
      }
      pads_[size_t(slot)] = c;
      ids_[size_t(slot)] = id;
      w.input.SetGamepadConnected(slot, true);
      return;
    }
  }

  void Close(World& w, SDL_JoystickID id) {
    const int slot = Slot(id);
    if (slot < 0) return;
    SDL_GameControllerClose(pads_[size_t(slot)]);
    pads_[size_t(slot)] = nullptr;
    ids_[size_t(slot)] = -1;
    w.input.SetGamepadConnected(slot, false);
  }

  int Slot(SDL_JoystickID id) const {
    for (int slot = 0; slot < kGamepadSlots; slot++)
      if (pads_[size_t(slot)] && ids_[size_t(slot)] == id) return slot;
    return -1;
  }

 private:
  std::array<SDL_GameController*, kGamepadSlots> pads_{};
  std::array<SDL_JoystickID, kGamepadSlots> ids_{};
};

void PumpEvents(World& w, SDL_Window* window, Gamepads& pads, bool& quit) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!e.key.repeat) w.input.SetKey(SDL_GetScancodeName(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEMOTION: w.input.SetMouse(e.motion.x, e.motion.y); break;
      case SDL_MOUSEWHEEL: {
        const int dy = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (dy != 0) w.input.SetWheel(dy > 0 ? 1 : -1);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        w.input.SetMouse(e.button.x, e.button.y);
        w.input.SetButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: pads.Open(w, e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: pads.Close(w, e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // SDL's button order is the engine's (gp_face1 = A ... gp_padr = d-pad right).
        w.input.SetGamepadButton(pads.Slot(e.cbutton.which), e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        w.input.SetGamepadAxis(pads.Slot(e.caxis.which), e.caxis.axis, e.caxis.value / 32767.0);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) w.input.ReleaseAll();
        break;
      default: break;
    }
  }
  SDL_GetWindowSize(window, &w.windowWidth, &w.windowHeight);
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What ends a frame on the OpenGL renderers after its present (nullptr for the others). A present is not
// always a flush: swapping an offscreen (pbuffer) surface does nothing, and Mesa's software rasteriser then
// keeps queueing every frame's draws until its command store fills (tens of MB); with flushes alone, frames
// still pile up whenever the rasteriser falls behind, as nothing waits for a surface no one sees. So an
// offscreen window waits for its frame (glFinish) as a shown one does at its swap; a shown one only flushes.
using GlEndFrameFn = void (*)();
GlEndFrameFn GlEndFrameFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
    return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
  return reinterpret_cast<GlEndFrameFn>(SDL_GL_GetProcAddress(offscreen ? "glFinish" : "glFlush"));
}

}  // namespace

int RunWindow(World& w, const WindowOptions& opt) {
  // The sprites are made ready while the window and the room start.
  SpriteAtlas::Prepare(w.sprites);
  struct Settled {
    ~Settled() { SpriteAtlas::Settle(); }
  } settled;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  static SdlClipboard clipboard;  // static: the world may ask for it until the program ends
  w.clipboard = &clipboard;
  InstallTextMetrics(w);
  // Touch arrives as the mouse (the first finger), which is the pointer the game reads.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Gamepads pads;
  for (int i = 0; i < SDL_NumJoysticks(); i++) pads.Open(w, i);

  // The room starts on a worker while the window and its renderer are made (without a GPU the renderer
  // alone takes most of the start); the world is not touched here until it has started. Nothing in its
  // start belongs to its thread (the crash handler's signal stack is the main thread's, set up before).
  // A plain thread: an exception escaping the start ends the program where it was thrown, as on this one.
  const int width = w.windowWidth, height = w.windowHeight;
  std::thread room([&w] { w.StartRoom(); });
  auto fail = [&room](const char* what) {
    std::fprintf(stderr, "%s failed: %s\n", what, SDL_GetError());
    room.join();
    SDL_Quit();
    return 1;
  };
  SDL_Window* window =
      SDL_CreateWindow("Skyshaft", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
  if (!window) return fail("SDL_CreateWindow");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return fail("SDL_CreateRenderer");
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Held by pointer so its textures can go before the renderer does.
  auto presenter = std::make_unique<SdlPresenter>(renderer, w.sprites);
  const GlEndFrameFn glEndFrame = GlEndFrameFor(renderer);
  presenter->MakeTextures();  // while the room may still be starting
  room.join();
  SDL_SetWindowSize(window, w.windowWidth, w.windowHeight);

  // A fixed step: every frame runs all its events; when the window falls behind, up to a few frames
  // catch up and only the last one is shown, and time beyond that is dropped rather than owed.
  constexpr int kMaxCatchUp = 4;
  const double freq = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double owed = 1.0 / (w.roomSpeed > 0 ? w.roomSpeed : 60);  // the first frame is due at once
  bool quit = false, ok = true;
  uint64_t framesRun = 0;
  bool shown = false;
  [[maybe_unused]] uint64_t presents = 0;
  while (!quit && ok && !w.endRequested()) {
    PumpEvents(w, window, pads, quit);
    const Uint64 now = SDL_GetPerformanceCounter();
    owed += double(now - last) / freq;
    last = now;
    const double frameTime = 1.0 / (w.roomSpeed > 0 ? w.roomSpeed : 60);
    int ran = 0;
    if (opt.unpaced) owed = frameTime;
    while (owed >= frameTime && ran < kMaxCatchUp && ok && !quit) {
      if (opt.beforeFrame) opt.beforeFrame(w);
      const double gameStart = opt.costs ? CpuSeconds(CLOCK_THREAD_CPUTIME_ID) : 0;
      ok = w.Frame();
      if (opt.costs) opt.costs->gameCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - gameStart, opt.costs->frames++;
      owed -= frameTime;
      ran++;
      if (opt.frames && ++framesRun >= opt.frames) quit = true;
    }
    if (ran == kMaxCatchUp && owed >= frameTime) owed = 0;
    if (ran > 0) {
      const double presentStart = opt.costs ? CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) : 0;
      const Uint64 presentCounter = SDL_GetPerformanceCounter();
      presenter->Present(w.draw, w.windowWidth, w.windowHeight);
      SDL_RenderPresent(renderer);
      if (glEndFrame) glEndFrame();
#ifdef __GLIBC__
      // The renderer frees textures and the scratch of its shader compiles into the heap, which keeps
      // the freed pages resident unless asked; asking costs well under a millisecond.
      if (++presents % 30 == 0) malloc_trim(0);
#endif
      if (opt.costs) {
        opt.costs->presentCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - presentStart;
        opt.costs->presentWall += double(SDL_GetPerformanceCounter() - presentCounter) / freq;
        opt.costs->presents++;
      }
      if (!shown) {
        shown = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              opt.launched);
        w.Log("Window: first frame shown " + std::to_string(ms.count()) + " ms after launch");
        std::fflush(stdout);  // now, for a launcher reading it through a pipe to time the start
        // The window's textures hold the sprites now; their pixels need not stay in memory as well.
        SpriteAtlas::DropPixels();
      }
    } else {
      SDL_Delay(1);
    }
    int ww, wh;
    SDL_GetWindowSize(window, &ww, &wh);
    if (ww != w.windowWidth || wh != w.windowHeight) SDL_SetWindowSize(window, w.windowWidth, w.windowHeight);
  }

  presenter.reset();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
