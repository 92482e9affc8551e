#include "platform/sdl/window.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/file_store.hpp"
#include "platform/recording.hpp"
#include "platform/sdl/renderer.hpp"

namespace platform {

namespace {

struct Sdl {
  bool ok = false;
  Sdl() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~Sdl() {
    if (ok) SDL_Quit();
  }
};

}  // namespace

int runWindow(const console::GameDef& game, const WindowOptions& opt) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  Sdl sdl;
  if (!sdl.ok) {
    std::cerr << "escape: cannot open a window: " << SDL_GetError()
              << "\nNo display was found (is DISPLAY or WAYLAND_DISPLAY set?). The console works without one:"
                 " escape --console\n";
    return 1;
  }
  const double W = game.library->stageWidth(), H = game.library->stageHeight();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!opt.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* win = SDL_CreateWindow("Haunted Fair Escape", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     static_cast<int>(W), static_cast<int>(H), flags);
  if (!win) {
    std::cerr << "escape: cannot open a window: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) {
    std::cerr << "escape: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(win);
    return 1;
  }
  SDL_DisableScreenSaver();

  auto log = std::make_shared<CallLog>();
  rt::Services s;
  s.stores = std::make_shared<FileStoreFactory>(opt.saveDir.empty() ? FileStoreFactory::userDataDir()
                                                                     : std::filesystem::path(opt.saveDir));
  s.sound = std::make_shared<RecordingSound>(log);
  s.ads1 = std::make_shared<RecordingAds1>(log);
  s.ads2 = std::make_shared<RecordingAds2>(log);
  s.prompt = std::make_shared<RecordingPrompt>(log);
  s.links = std::make_shared<RecordingLinks>(log);
  auto app = std::make_shared<RecordingApp>(log);
  s.app = app;
  auto seed = opt.seed ? opt.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  s.random = std::make_shared<SeededRandom>(seed);
  s.load = std::make_shared<InstantLoad>(1);
  rt::Runtime rt(game.library, game.registry, s);
  rt.startDocument();

  Renderer draw(ren);
  auto toDesign = [&](int px, int py, double& x, double& y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(win, &ww, &wh);
    x = px * W / std::max(1, ww);
    y = py * H / std::max(1, wh);
  };
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* arrow = SDL_GetDefaultCursor();

  auto last = std::chrono::steady_clock::now();
  bool running = true;
  while (running && app->exits == 0) {
    auto now = std::chrono::steady_clock::now();
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
    last = now;
    rt.advance(std::min<long long>(us, 250000));  // a stalled window does not replay seconds of frames
    for (auto& line : rt.takeTrace()) std::fprintf(stderr, "%s\n", line.c_str());
    rt.takeErrors();
    for (auto& c : log->take()) std::fprintf(stderr, "[service] %s\n", c.c_str());

    if (rt.dirty) {
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(ren, &ow, &oh);
      draw.draw(rt, ow / W, oh / H);
      SDL_RenderPresent(ren);
      rt.dirty = false;
      auto over = rt.overClip();
      bool wantsHand = false;
      for (auto c = over; c; c = c->parent())
        if (c->buttonMode) wantsHand = true;
      SDL_SetCursor(wantsHand ? hand : arrow);
    }
    rt::Micros wait = rt.nextDue() - rt.now();
    int ms = static_cast<int>(std::clamp<rt::Micros>(wait / 1000, 0, 1000));
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) continue;
    do {
      double x = 0, y = 0;
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION:
          toDesign(e.motion.x, e.motion.y, x, y);
          rt.pointerMove(x, y);
          rt.dirty = true;
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          toDesign(e.button.x, e.button.y, x, y);
          rt.pointerMove(x, y);
          rt.pointerDown(x, y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          toDesign(e.button.x, e.button.y, x, y);
          rt.pointerUp(x, y);
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            if (!rt.keyDown("back")) running = false;
          }
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) rt.deactivate();
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) rt.activate();
          rt.dirty = true;
          break;
        default: break;
      }
    } while (SDL_PollEvent(&e));
  }
  SDL_FreeCursor(hand);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  return 0;
}

}  // namespace platform
