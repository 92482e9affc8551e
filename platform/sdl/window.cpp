#include "platform/sdl/window.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/desktop_services.hpp"
#include "platform/file_store.hpp"
#include "platform/recording.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/sound.hpp"
#include "platform/stage_fit.hpp"

namespace platform {

namespace {

struct Sdl {
  bool ok = false;
  Sdl() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~Sdl() {
    if (ok) SDL_Quit();
  }
};

std::int64_t nowUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int runWindow(const game::GameDef& game, const WindowOptions& opt) {
  // Touch is handled as touch; SDL must not turn it into mouse events as well, nor the mouse into touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  Sdl sdl;
  if (!sdl.ok) {
    std::cerr << "escape: cannot open a window: " << SDL_GetError()
              << "\nNo display was found (is DISPLAY or WAYLAND_DISPLAY set?). The console works without one:"
                 " escape --console\n";
    return 1;
  }
  // With no display SDL falls back to drivers that show nothing; only take them when asked for.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    std::cerr << "escape: cannot open a window: no display was found (is DISPLAY or WAYLAND_DISPLAY set?)."
                 "\nThe console works without one: escape --console\n";
    return 1;
  }
  const double W = game.library->stageWidth(), H = game.library->stageHeight();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!opt.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int winX = SDL_WINDOWPOS_CENTERED, winY = SDL_WINDOWPOS_CENTERED, winW = static_cast<int>(W), winH = static_cast<int>(H);
  SDL_Rect screen;
  if (!opt.windowed && SDL_GetDisplayBounds(0, &screen) == 0) {
    // Made at the screen's size already, so full screen holds also where no window manager
    // resizes windows (a bare X server, a kiosk).
    winX = screen.x;
    winY = screen.y;
    winW = screen.w;
    winH = screen.h;
  }
  SDL_Window* win = SDL_CreateWindow("Haunted Fair Escape", winX, winY, winW, winH, flags);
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

  TraceBuffer trace;
  const rt::Rect stageRect{0, 0, W, H};
  Overlay overlay;
  std::filesystem::path saveDir = opt.saveDir.empty() ? FileStoreFactory::userDataDir() : std::filesystem::path(opt.saveDir);
  rt::Services s;
  s.stores = std::make_shared<FileStoreFactory>(saveDir, trace.fn());
  s.sound = std::make_shared<DesktopSound>(opt.tracks, trace.fn());
  s.ads1 = std::make_shared<DesktopAds1>(overlay, trace.fn(), stageRect);
  s.ads2 = std::make_shared<DesktopAds2>(overlay, trace.fn(), stageRect, steadyClock());
  s.prompt = std::make_shared<DesktopPrompt>(overlay, trace.fn(), stageRect, saveDir / "rate-prompt.json");
  auto links = std::make_shared<DesktopLinks>(trace.fn());
  s.links = links;
  auto app = std::make_shared<DesktopApp>(trace.fn());
  app->onKeepAwake = [] { SDL_DisableScreenSaver(); };
  s.app = app;
  auto seed = opt.seed ? opt.seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  s.random = std::make_shared<SeededRandom>(seed);
  // All of the game's data is in the executable: loaded in full from the first tick.
  s.load = std::make_shared<InstantLoad>(1);
  s.settings = opt.settings;
  rt::Runtime rt(game.library, game.registry, s);
  trace.attach([&rt](const std::string& l) { rt.trace(l); });
  rt.startDocument();

  Renderer draw(ren);
  StageFit fit{W, H, static_cast<int>(W), static_cast<int>(H)};
  auto refit = [&] { SDL_GetWindowSize(win, &fit.windowW, &fit.windowH); };
  refit();
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_Cursor* arrow = SDL_GetDefaultCursor();
  SDL_Cursor* shown = arrow;

  bool active = true;
  auto setActive = [&](bool a) {
    if (a == active) return;
    active = a;
    if (a) rt.activate();
    else rt.deactivate();
  };
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  auto down = [&](double x, double y) {
    if (overlay.pointerDown(x, y)) return;
    rt.pointerMove(x, y);
    rt.pointerDown(x, y);
  };
  auto up = [&](double x, double y) {
    if (overlay.pointerUp(x, y)) return;
    rt.pointerUp(x, y);
  };
  auto move = [&](double x, double y) {
    if (overlay.pointerMove(x, y)) return;
    rt.pointerMove(x, y);
  };

  std::uint64_t drawnSig = 0;
  int drawnW = 0, drawnH = 0;
  auto last = nowUs();
  bool running = true;
  while (running && !app->exitRequested) {
    auto now = nowUs();
    // A stalled window (dragged, suspended) does not replay seconds of frames at once.
    rt.advance(std::min<std::int64_t>(now - last, 250000));
    last = now;
    overlay.advance(now);
    for (auto& fn : overlay.takePosted()) {
      rt.guarded("ad notice", fn);
      rt.dirty = true;
    }
    links->reap();
    for (auto& line : rt.takeTrace()) std::fprintf(stderr, "%s\n", line.c_str());
    rt.takeErrors();
    if (app->exitRequested) break;

    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(ren, &ow, &oh);
    std::uint64_t sig = sceneSignature(*rt.stage());
    if (rt.dirty || overlay.changed || sig != drawnSig || ow != drawnW || oh != drawnH) {
      draw.draw(rt, ow / W, oh / H, &overlay);
      SDL_RenderPresent(ren);
      rt.dirty = false;
      overlay.changed = false;
      drawnSig = sig;
      drawnW = ow;
      drawnH = oh;
    }
    bool wantsHand = false;
    for (auto c = rt.overClip(); c; c = c->parent())
      if (c->buttonMode) wantsHand = true;
    SDL_Cursor* want = wantsHand ? hand : arrow;
    if (want != shown) SDL_SetCursor(shown = want);

    // Sleep until the next due work of the game or of a stand-in, or until input comes.
    std::int64_t waitUs = rt.nextDue() - rt.now();
    if (auto due = overlay.nextDue()) waitUs = std::min(waitUs, *due - nowUs());
    int ms = static_cast<int>(std::clamp<std::int64_t>((waitUs + 999) / 1000, 0, 1000));
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) continue;
    do {
      double x = 0, y = 0;
      switch (e.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          fit.toDesign(e.motion.x, e.motion.y, x, y);
          move(x, y);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
          fit.toDesign(e.button.x, e.button.y, x, y);
          down(x, y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
          fit.toDesign(e.button.x, e.button.y, x, y);
          up(x, y);
          break;
        // One finger plays; a second finger on the glass is ignored until the first lifts.
        case SDL_FINGERDOWN:
          if (fingerDown) break;
          fingerDown = true;
          finger = e.tfinger.fingerId;
          fit.touchToDesign(e.tfinger.x, e.tfinger.y, x, y);
          down(x, y);
          break;
        case SDL_FINGERMOTION:
          if (!fingerDown || e.tfinger.fingerId != finger) break;
          fit.touchToDesign(e.tfinger.x, e.tfinger.y, x, y);
          move(x, y);
          break;
        case SDL_FINGERUP:
          if (!fingerDown || e.tfinger.fingerId != finger) break;
          fingerDown = false;
          fit.touchToDesign(e.tfinger.x, e.tfinger.y, x, y);
          up(x, y);
          break;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            // The back key leaves the game unless the game takes it.
            if (!rt.keyDown("back")) running = false;
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: setActive(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: refit(); break;
            default: break;
          }
          rt.dirty = true;
          break;
        default: break;
      }
    } while (running && SDL_PollEvent(&e));
  }
  s.sound->stopAll();
  for (auto& line : rt.takeTrace()) std::fprintf(stderr, "%s\n", line.c_str());
  SDL_FreeCursor(hand);
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  return 0;
}

}  // namespace platform
