#include "platform/sdl/sound.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>

namespace platform {

namespace {
// The sound system's own libraries print their probing of absent devices straight to stderr;
// a machine without sound gets one trace line from us instead of a screenful of theirs.
class QuietStderr {
 public:
  QuietStderr() {
    saved_ = ::dup(2);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};
}  // namespace

DesktopSound::DesktopSound(std::map<std::string, std::string_view> tracks, TraceFn trace)
    : tracks_(std::move(tracks)), trace_(std::move(trace)) {
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (trace_) trace_(std::string("sound: no audio (") + SDL_GetError() + "); the game plays silently");
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    if (trace_) trace_(std::string("sound: no audio device (") + Mix_GetError() + "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
}

DesktopSound::~DesktopSound() {
  if (!open_) return;
  Mix_HaltMusic();
  for (auto& [n, m] : loaded_)
    if (m) Mix_FreeMusic(m);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* DesktopSound::load(const std::string& name) {
  auto it = loaded_.find(name);
  if (it != loaded_.end()) return it->second;
  Mix_Music* m = nullptr;
  auto t = tracks_.find(name);
  if (t == tracks_.end()) {
    if (trace_) trace_("sound: no track named " + name);
  } else {
    SDL_RWops* rw = SDL_RWFromConstMem(t->second.data(), static_cast<int>(t->second.size()));
    m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m && trace_) trace_("sound: track " + name + " cannot be played (" + Mix_GetError() + ")");
  }
  loaded_[name] = m;
  return m;
}

void DesktopSound::play(const std::string& name, double startMs, int loops) {
  if (!open_) return;
  Mix_Music* m = load(name);
  if (!m) return;
  // One track at a time: a new start replaces the running one, from where it is asked to start.
  Mix_HaltMusic();
  int times = loops <= 0 ? 1 : loops;
  if (Mix_PlayMusic(m, times >= 1000 ? -1 : times) != 0) {
    if (trace_) trace_("sound: " + name + " does not play (" + std::string(Mix_GetError()) + ")");
    return;
  }
  if (startMs > 0 && std::isfinite(startMs)) Mix_SetMusicPosition(startMs / 1000.0);
}

void DesktopSound::stopAll() {
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
}

}  // namespace platform
