/*
 * Drives the loading counter from the frame tick: loadSwf() compares it with the loaded
 * percentage, and once both reach 100 it removes its own listener and schedules the move to frame
 * 2.
 */
#include "shell/preloader.hpp"

#include "shell/scoring.hpp"

namespace shell {

void PreloaderClass::construct() {
  // A weak pointer keeps the listener from prolonging the clip's life.
  std::weak_ptr<rt::Clip> weak = weak_from_this();
  runtime().onEnterFrame(
      rt::ListenerKey(this, "loadSwf"),
      [weak] {
        if (auto self = std::static_pointer_cast<PreloaderClass>(weak.lock())) self->loadSwf();
      },
      owner());
}

void PreloaderClass::describe(rt::MemberTable& m) {
  m.real("loadedval", loadedval);
  m.real("txtPerct", txtPerct);
  m.boolean("loadingVar", loadingVar);
}

void PreloaderClass::loadSwf() {
  rt::LoadProgress* load = runtime().services().load.get();
  // Without a loader everything is here already.
  txtPerct = load ? loadPercent(load->bytesLoaded(), load->bytesTotal()) : 100;
  // One step per tick, so even an instant load takes 100 ticks.
  if (txtPerct > loadedval) loadedval += 1;
  if (loadedval == 100 && txtPerct >= 100 && !loadingVar) {
    loadingVar = true;
    runtime().offEnterFrame(rt::ListenerKey(this, "loadSwf"));
    after(1000, [this] { loadCompleteFun(); });
  }
}

void PreloaderClass::loadCompleteFun() {
  if (auto doc = runtime().document()) doc->gotoAndPlay(2);
}

}  // namespace shell
