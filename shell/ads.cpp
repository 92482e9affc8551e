// Advertising, the rate prompt, the application's notices and the back key's exit confirmation.
#include "shell/mainclass.hpp"

namespace shell {

void Mainclass::interAdFun() {
  if (auto* ads = runtime().services().ads1.get()) ads->interstitial();
}

// The flag is set first, so the body runs once and later calls return at once. An absent service
// is skipped without holding up the others.
void Mainclass::mainAdCallFun() {
  if (adCallVar) return;
  adCallVar = true;
  auto& svc = runtime().services();
  if (svc.ads1) svc.ads1->banner("bottom");
  if (svc.prompt)
    svc.prompt->setup({"", "Rate This App", "If you like this app, please rate it!", "Rate Now",
                       "Ask Me Later", "Don't ask again"},
                      {0, 6, 0});
  // Only on ARM does an activation launch the rate prompt and ask again to stay awake.
  if (svc.app && svc.app->cpuArchitecture() == "ARM")
    runtime().stage()->on(rt::EventType::Activate, rt::ListenerKey(this, "handleActivate"),
                          [this](rt::Event&) { handleActivate(); });
  if (svc.ads2) {
    svc.ads2->logLevel("info");
    svc.ads2->key(config_.publisherKey);
    svc.ads2->cache();
  }
}

// The idle tick: one at a time, every 3000 ms; a touch anywhere starts the count again.
void Mainclass::startIdleTick() {
  // Dropping the old timer first keeps a second start from counting at double speed.
  runtime().clear(adId);
  adId = runtime().setInterval(runtime().shellOwner(), 3000, [this] { adCallFun(); });
  runtime().stage()->on(rt::EventType::MouseDown, rt::ListenerKey(this, "checkClickFun"),
                        [this](rt::Event&) { adCnt = 0; });
}

// Without a touch the ad is due at tick 15, after 15 x 3000 ms = 45 s, and again at tick 30, since
// showing it does not reset the count. Ticks while adDisplay or adTimer is set are not counted.
void Mainclass::adCallFun() {
  if (adDisplay || adTimer) return;
  ++adCnt;
  if (adCnt % 15 == 0)
    if (auto* ads2 = runtime().services().ads2.get()) ads2->show();
}

// Music muted in the options panel stays off. The idle count goes on from where it stood.
void Mainclass::onActivate() {
  if (!pauseSoundVar) playMusic();
  adTimer = false;
}

// The interval is not cleared here; adTimer makes its ticks return uncounted until onActivate.
void Mainclass::onDeactivate() {
  stopAllSound();
  adTimer = true;
}

void Mainclass::handleActivate() {
  auto& svc = runtime().services();
  if (svc.prompt) svc.prompt->launch();
  if (svc.app) svc.app->keepAwake();
}

void Mainclass::rateFun() {
  auto* prompt = runtime().services().prompt.get();
  if (prompt && !prompt->rated()) prompt->show("Rate This App", "Please rate my app!");
}

void Mainclass::rateCallFun() {
  child("rate_mc")->on(rt::EventType::Click, rt::ListenerKey(this, "ratefun2"),
                       [this](rt::Event&) { rateFun(); });
}

// Ends the idle tick by removing both its timer and its touch listener, under the keys they were
// registered with, then asks for a rating unless one was given. The listener for handleActivate
// stays.
void Mainclass::removeEventFun() {
  auto stage = runtime().stage();
  stage->off(rt::EventType::Activate, rt::ListenerKey(this, "onActivate"));
  stage->off(rt::EventType::Deactivate, rt::ListenerKey(this, "onDeactivate"));
  runtime().clear(adId);
  stage->off(rt::EventType::MouseDown, rt::ListenerKey(this, "checkClickFun"));
  rateFun();
}

// The back key shows the exit confirmation, also during the fade of an earlier "no", whose end
// would otherwise hide it again.
void Mainclass::handleKeys(rt::Event& e) {
  if (e.key != "back") return;
  auto panel = child("gamesClose_mc");
  runtime().stopTween(fadeTween_);
  fadeTween_ = 0;
  // A fade may have left alpha anywhere down to 0, and a finished one also hid the panel and moved
  // it to y 1500, so each is set anew.
  panel->alpha = 1;
  panel->visible = true;
  panel->x = 647;
  panel->y = 381;
  child("gamesClose_mc.yes_btn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "yesFunclose1"),
           [this](rt::Event&) { yesFunclose1(); });
  child("gamesClose_mc.no_btn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "noFunclose1"),
           [this](rt::Event&) { noFunclose1(); });
  // Other keys have returned above and keep their default action.
  e.preventDefault();
}

void Mainclass::yesFunclose1() {
  stopAllSound();
  if (auto* app = runtime().services().app.get()) app->exit();
}

// The panel stays visible until the fade ends. The callback holds the panel, so it hides the very
// clip that was faded.
void Mainclass::noFunclose1() {
  auto panel = child("gamesClose_mc");
  fadeTween_ = runtime().tween(panel, 0.7, {{rt::Prop::Alpha, 0}}, [this, panel] {
    fadeTween_ = 0;
    panel->visible = false;
    panel->y = 1500;
  });
}

}  // namespace shell
