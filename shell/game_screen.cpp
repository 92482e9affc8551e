// The game screen: the level object created by class name, and the options panel over it.
#include <utility>

#include "shell/mainclass.hpp"

namespace shell {

void Mainclass::gameScreen() {
  arrive();
  screenAfter(10, [this] { startFunc(); });
  auto opt = child("options");
  opt->visible = true;
  child("stopPanel")->visible = false;
  opt->buttonMode = true;
  opt->on(rt::EventType::Click, rt::ListenerKey(this, "optionsFunc"),
          [this](rt::Event&) { optionsFunc(); });
}

// The level of `lev`. A number without a level class (a damaged save record can open buttons
// that no level stands behind) returns to the level strip rather than leave an empty screen.
void Mainclass::startFunc() {
  auto& rt = runtime();
  std::string cls = "level" + std::to_string(lev);
  if (!rt.library().findClass(cls)) {
    rt.trace("shell: no level class '" + cls + "'; back to the level strip");
    gotoAndStop("levelpage");
    return;
  }
  leaveLevel();
  auto owner = rt.newOwner();
  auto lvl = rt.createByClass(cls, owner);
  if (!lvl) {
    rt.dropOwner(owner);
    gotoAndStop("levelpage");
    return;
  }
  owner->object = lvl;
  levelOwner_ = owner;
  levelSlot_ = lev;
  bgClip_ = lvl;
  child("stopPanel")->visible = false;
  lvl->x = 0;
  lvl->y = 0;
  child("cont_mc")->addChild(lvl);
}

// The level object stays in bgClip, but nothing it scheduled may run on: an abandoned end
// sequence would move the shell. An end the level had reached is recorded now, as its own delay
// no longer will. Its play timer stops with it.
void Mainclass::leaveLevel() {
  if (auto record = std::exchange(reachedEnd_, nullptr)) record();
  if (levelOwner_) runtime().dropOwner(levelOwner_);
  levelOwner_.reset();
  if (levelSlot_ > 0) runtime().clear(tId[static_cast<std::size_t>(levelSlot_)]);
  levelSlot_ = 0;
  inPlay_.fill(false);
}

void Mainclass::optionsFunc() {
  interAdFun();
  child("stopPanel")->visible = true;
  auto panel = child("optionsPanel");
  runtime().tween(panel, 0.5, {{rt::Prop::X, 560}, {rt::Prop::Y, 328}});
  child("optionsPanel.closeOp")
      ->on(rt::EventType::Click, rt::ListenerKey(this, "closeOptionsPanel"),
           [this](rt::Event&) { closeOptionsPanel(); });
  // The panel pauses the timer; the level stays in play (inPlay_) so that Close resumes it.
  if (lev >= 1 && lev <= kLevels) runtime().clear(tId[static_cast<std::size_t>(lev)]);
  auto wire = [&](const char* name, const char* key, void (Mainclass::*fn)(), bool hand) {
    auto c = child(std::string("optionsPanel.") + name);
    if (hand) c->buttonMode = true;
    c->on(rt::EventType::Click, rt::ListenerKey(this, key),
          [this, fn](rt::Event&) { (this->*fn)(); });
  };
  wire("menuBtn", "menuFunc", &Mainclass::menuFunc, true);
  wire("sound", "muteFunc", &Mainclass::muteFunc, true);
  wire("walk_mc", "walkFun", &Mainclass::walkFun, false);
  wire("levelSelectBtn", "optionsLevSel", &Mainclass::optionsLevSel, true);
  child("optionsPanel.sound")->gotoAndStop(soundVar ? 2 : 1);
}

// Close resumes the play timer only of a level still in play whose timer the panel paused: a
// second Close, or a Close after the level's end stopped its timer, starts nothing.
void Mainclass::closeOptionsPanel() {
  if (lev >= 1 && lev <= kLevels) {
    auto i = static_cast<std::size_t>(lev);
    if (inPlay_[i] && !runtime().pending(tId[i])) startPlayTimer(lev);
  }
  child("stopPanel")->visible = false;
  runtime().tween(child("optionsPanel"), 0.5, {{rt::Prop::X, 560}, {rt::Prop::Y, -540.15}});
}

void Mainclass::hideStopPanel() {
  if (auto sp = find("stopPanel")) sp->visible = false;
}

void Mainclass::menuFunc() {
  hideStopPanel();
  stopAllSound();
  gotoAndStop("playPage");
}

void Mainclass::optionsLevSel() {
  hideStopPanel();
  gotoAndStop("levelpage");
}

void Mainclass::muteFunc() {
  auto s = child("optionsPanel.sound");
  if (s->currentFrame() == 1) {
    pauseSoundVar = true;
    s->gotoAndStop(2);
    stopAllSound();
    soundVar = true;
  } else {
    pauseSoundVar = false;
    s->gotoAndStop(1);
    playMusic();
    soundVar = false;
  }
}

void Mainclass::walkFun() {
  if (lev < 1 || lev > kLevels) return;
  if (auto* links = runtime().services().links.get())
    links->open(config_.walkthrough[static_cast<std::size_t>(lev)]);
}

}  // namespace shell
