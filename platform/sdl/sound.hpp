#pragma once
// The music through SDL2_mixer: one looping track at a time. Without an audio device the game
// plays silently and says so once in the trace.
#include <map>
#include <string>
#include <string_view>

#include "platform/file_store.hpp"
#include "runtime/services.hpp"

typedef struct _Mix_Music Mix_Music;

namespace platform {

class DesktopSound : public rt::Sound {
 public:
  // `tracks`: the game's sounds by name (the bytes of an OGG or WAV file, kept alive by the caller).
  DesktopSound(std::map<std::string, std::string_view> tracks, TraceFn trace);
  ~DesktopSound() override;
  DesktopSound(const DesktopSound&) = delete;
  DesktopSound& operator=(const DesktopSound&) = delete;
  void play(const std::string& name, double startMs, int loops) override;
  void stopAll() override;
  bool hasDevice() const { return open_; }

 private:
  Mix_Music* load(const std::string& name);
  std::map<std::string, std::string_view> tracks_;
  std::map<std::string, Mix_Music*> loaded_;
  TraceFn trace_;
  bool open_ = false;
};

}  // namespace platform
