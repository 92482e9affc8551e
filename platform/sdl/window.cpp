#include "platform/sdl/window.hpp"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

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


// The steps of the start, for a benchmark that measures it.
struct StartTrace {
  bool on = std::getenv("ESCAPE_EXIT_AFTER_FIRST_FRAME") != nullptr;
  void step(const char* what) const {
    if (on) std::printf("start %s %lld\n", what, static_cast<long long>(nowUs()));
  }
};

// Whether an OpenGL renderer here would draw on the processor anyway: an X server that offers no
// direct rendering (a virtual or remote display) leaves Mesa only its software rasteriser, which
// takes a tenth of a second to start and draws the game's frames no faster than SDL's own
// software renderer.
bool openGlWouldBeSoftware() {
  const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  if (forced && *forced && std::strcmp(forced, "0") != 0 && std::strcmp(forced, "false") != 0)
    return true;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return false;
  // SDL has loaded the X library already; its calls are looked up rather than linked so the
  // game needs no X headers or library of its own.
  void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return false;
  using Open = void* (*)(const char*);
  using Close = int (*)(void*);
  using Query = int (*)(void*, const char*, int*, int*, int*);
  auto open = reinterpret_cast<Open>(::dlsym(x11, "XOpenDisplay"));
  auto close = reinterpret_cast<Close>(::dlsym(x11, "XCloseDisplay"));
  auto query = reinterpret_cast<Query>(::dlsym(x11, "XQueryExtension"));
  bool software = false;
  if (open && close && query) {
    if (void* display = open(nullptr)) {
      int op = 0, event = 0, error = 0;
      software = !query(display, "DRI3", &op, &event, &error) &&
                 !query(display, "DRI2", &op, &event, &error);
      close(display);
    }
  }
  ::dlclose(x11);
  return software;
}

}  // namespace

OpeningSound::OpeningSound(Opener opener, TraceFn trace)
    : trace_(std::move(trace)), opening_(std::async(std::launch::async, [this, opener = std::move(opener)] {
        return opener([this](const std::string& l) {
          if (!sound_)
            early_.push_back(l);
          else if (trace_)
            trace_(l);
        });
      })) {}

OpeningSound::~OpeningSound() { open(true); }

bool OpeningSound::open(bool wait) {
  if (sound_ || !opening_.valid()) return true;
  if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  sound_ = opening_.get();
  for (const auto& l : early_)
    if (trace_) trace_(l);
  early_.clear();
  if (pending_ && sound_) sound_->play(pending_->name, pending_->startMs, pending_->loops);
  pending_.reset();
  return true;
}

void OpeningSound::play(const std::string& name, double startMs, int loops) {
  if (!open()) {
    pending_ = Pending{name, startMs, loops};
    return;
  }
  if (sound_) sound_->play(name, startMs, loops);
}

void OpeningSound::stopAll() {
  pending_.reset();
  if (open() && sound_) sound_->stopAll();
}

int runWindow(const WindowOptions& opt, GameLoader load) {
  const StartTrace start;
  start.step("main");
  // The game's data is parsed while the platform makes the window and its renderer, which
  // takes longer: the first picture waits for neither alone.
  auto loading = std::async(std::launch::async, std::move(load));
  auto loaded = [&]() -> std::optional<WindowGame> {
    if (!loading.valid()) return std::nullopt;
    return loading.get();
  };
  // Touch is handled as touch; SDL must not turn it into mouse events as well, nor the mouse into touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The software renderer draws into the window's own surface, which SDL would otherwise back with
  // an OpenGL texture: as costly to make as the OpenGL renderer it stands in for.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  // Made at the usual design size; resized below if the game's stage has another.
  StageFit fit;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (!opt.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int winX = SDL_WINDOWPOS_CENTERED, winY = SDL_WINDOWPOS_CENTERED;
  int winW = static_cast<int>(fit.designW), winH = static_cast<int>(fit.designH);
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
  start.step("window");
  // Where OpenGL would be drawn in software too, SDL's own software renderer shows the first
  // picture at once and the later ones as fast (SDL_RENDER_DRIVER still chooses when set).
  SDL_Renderer* ren = nullptr;
  if (openGlWouldBeSoftware()) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
  if (!ren) {
    std::cerr << "escape: cannot draw in the window: " << SDL_GetError() << "\n";
    SDL_DestroyWindow(win);
    return 1;
  }
  start.step("renderer");
  SDL_DisableScreenSaver();
  // Its textures belong to `ren`: it goes first.
  std::optional<Renderer> draw(std::in_place, ren);
  start.step("fonts");

  std::optional<WindowGame> game = loaded();
  if (!game) {
    draw.reset();
    SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    return 1;
  }
  start.step("data");
  const double W = game->def.library->stageWidth(), H = game->def.library->stageHeight();
  if (opt.windowed && (W != fit.designW || H != fit.designH)) SDL_SetWindowSize(win, static_cast<int>(W), static_cast<int>(H));
  fit.designW = W;
  fit.designH = H;

  TraceBuffer trace;
  const rt::Rect stageRect{0, 0, W, H};
  Overlay overlay;
  std::filesystem::path saveDir = opt.saveDir.empty() ? FileStoreFactory::userDataDir() : std::filesystem::path(opt.saveDir);
  rt::Services s;
  s.stores = std::make_shared<FileStoreFactory>(saveDir, trace.fn());
  auto sound = std::make_shared<OpeningSound>(
      [tracks = opt.tracks](TraceFn t) { return std::make_unique<DesktopSound>(tracks, std::move(t)); },
      trace.fn());
  s.sound = sound;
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
  s.settings = game->settings;
  start.step("services");
  rt::Runtime rt(game->def.library, game->def.registry, s);
  trace.attach([&rt](const std::string& l) { rt.trace(l); });
  rt.startDocument();
  start.step("document");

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

  DrawLog frame;
  std::uint64_t drawnDigest = 0;
  bool force = true;  // the first picture, and after the window was exposed or resized
  int drawnW = 0, drawnH = 0;
  auto last = nowUs();
  std::int64_t plannedUs = 0;  // how long the last wait was meant to last
  bool running = true;
  while (running && !app->exitRequested) {
    auto now = nowUs();
    // A stalled window (dragged, suspended) does not replay seconds of frames at once; a long
    // planned sleep is no stall.
    rt.advance(std::min<std::int64_t>(now - last, plannedUs + 250000));
    last = now;
    overlay.advance(now);
    for (auto& fn : overlay.takePosted()) {
      rt.guarded("ad notice", fn);
      rt.dirty = true;
    }
    links->reap();
    // Held back while the sound device opens, as stderr goes nowhere until then.
    if (sound->open())
      for (auto& line : rt.takeTrace()) std::fprintf(stderr, "%s\n", line.c_str());
    rt.takeErrors();
    if (app->exitRequested) break;

    int ow = 1, oh = 1;
    SDL_GetRendererOutputSize(ren, &ow, &oh);
    if (ow != drawnW || oh != drawnH) force = true;
    if (force || rt.dirty || overlay.changed) {
      // Game code may change a property without saying so, and much of what runs changes no
      // pixel: the frame's calls are compared with the ones on screen, and drawn only if new.
      draw->record(rt, ow / W, oh / H, &overlay, frame);
      std::uint64_t digest = frame.digest();
      if (force || digest != drawnDigest) {
        start.step("recorded");
        draw->draw(rt, ow / W, oh / H, &overlay);
        start.step("drawn");
        SDL_RenderPresent(ren);
        if (start.on) {
          start.step("first-frame");
          break;
        }
        drawnDigest = digest;
        drawnW = ow;
        drawnH = oh;
        force = false;
      }
      rt.dirty = false;
      overlay.changed = false;
    }
    bool wantsHand = false;
    for (auto c = rt.overClip(); c; c = c->parent())
      if (c->buttonMode) wantsHand = true;
    SDL_Cursor* want = wantsHand ? hand : arrow;
    if (want != shown) SDL_SetCursor(shown = want);

    // Sleep until input comes or the next due work that can change the picture, of the game or
    // of a stand-in; work out of sight runs when the clock next moves.
    std::int64_t waitUs = rt.nextShownDue() - rt.now();
    if (auto due = overlay.nextDue()) waitUs = std::min(waitUs, *due - nowUs());
    int ms = static_cast<int>(std::clamp<std::int64_t>((waitUs + 999) / 1000, 0, 1000));
    if (!sound->open()) ms = std::min(ms, 10);  // a track asked for starts as the device opens
    plannedUs = std::int64_t{ms} * 1000;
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
          force = true;
          break;
        default: break;
      }
    } while (running && SDL_PollEvent(&e));
  }
  sound->open(true);
  s.sound->stopAll();
  for (auto& line : rt.takeTrace()) std::fprintf(stderr, "%s\n", line.c_str());
  SDL_FreeCursor(hand);
  draw.reset();
  SDL_DestroyRenderer(ren);
  SDL_DestroyWindow(win);
  return 0;
}

}  // namespace platform
