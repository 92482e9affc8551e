/*
 * Runs the shell's screens: construct() puts scripts on the document's frames, and the buttons
 * those scripts wire move the playhead to another label. The screen scripts shown here start with
 * arrive(), which clears away the previous screen before anything new is set up. The level strip
 * derives its page from selvar and hfj or from selectCnt, while levelSelected() stores the chosen
 * level in lev and its page in hfj for later visits. Runtime services are optional, so each one is
 * tested for null before use.
 */
#include "shell/mainclass.hpp"

#include "loc/tables.hpp"
#include "shell/names.hpp"
#include "shell/scoring.hpp"

namespace shell {

namespace {

// The level strip: the row's x on each of its four pages, and its y on all of them.
constexpr double kPageX[] = {0, 60, -1000, -2000, -3000};
// Pages count from 1, so entry 0 of kPageX is a filler that pageAt() never compares.
constexpr int kPages = 4;
constexpr double kRowY = -24.9;

// The comparison is exact, so the row has a page only while it rests on one of the four positions.
// An x of -1500 gives 0, and both arrow handlers then do nothing.
int pageAt(double x) {
  for (int p = 1; p <= kPages; ++p)
    if (x == kPageX[p]) return p;
  return 0;
}

// The page that holds a level button, and the flag (hfj1 … hfj3) that remembers it.
int pageOfButton(int n) {
  // Buttons share pages in pairs: 3 and 4 both give 2, while 7 gives 4, a page without a flag.
  return (n + 1) / 2;
}

}  // namespace

void Mainclass::construct() {
  bgClip_ = runtime().createEmpty();
  config_ = readConfig(runtime());
  frame(1, [this] {
    if (!stageReady_) stageSetup();
    stop();
  });
  frame(3, [this] { titleScreen(); });
  frame(4, [this] { levelStrip(); });
  frame(5, [this] { gameScreen(); });
  frame(6, [this] { congratulationPage(); });
  frame(7, [this] { scorePage(); });
  auto& svc = runtime().services();
  if (svc.ads1) svc.ads1->start(config_.publisherId);
  // The stage is set up on the shell's arrival there (frame 1's script) unless it is there now.
  if (onStage()) stageSetup();
  runtime().stage()->on(rt::EventType::KeyDown, rt::ListenerKey(this, "handleKeys"),
                        [this](rt::Event& e) { handleKeys(e); });
  child("stopPanel")->visible = false;
  // The store has to be open before readRecord() below, which finds nothing without it and leaves
  // the fields at their creation values.
  if (svc.stores) sharedObj = svc.stores->open("Derev");
  for (int i = 1; i <= kLanguages; ++i) byteAarray[static_cast<std::size_t>(i)] = loc::table(i);
  readRecord();
}

void Mainclass::describe(rt::MemberTable& m) {
  m.integer("lev", lev);
  m.real("selectCnt", selectCnt);
  m.boolean("selvar", selvar);
  m.booleans("hfj", hfj);
  m.boolean("pauseSoundVar", pauseSoundVar);
  m.boolean("soundVar", soundVar);
  m.clip("bgClip", bgClip_);
  for (int n = 1; n <= kSlots; ++n) {
    auto i = static_cast<std::size_t>(n);
    m.add(
        "tId" + std::to_string(n),
        [this, i] { return rt::Value(static_cast<std::int64_t>(tId[i])); },
        [this, i](const rt::Value& v) {
          // A write of another type or of a negative number is dropped, and the slot keeps its
          // handle.
          if (auto h = std::get_if<std::int64_t>(&v); h && *h >= 0)
            tId[i] = static_cast<rt::Handle>(*h);
        });
  }
  m.integers("timeCount", timeCount_);
  m.integers("gameScore", gameScore_);
  m.integer("overallScore", overallScore);
  m.integer("overallTime", overallTime);
  // Registers a getter without a setter; an unset text reads as an empty Value. The getter keeps a
  // reference to the field, so minN, secN and getstring must not be resized while the table is in
  // use.
  auto optText = [&m](const std::string& name, std::optional<std::string>& f) {
    m.add(name, [&f] { return f ? rt::Value(*f) : rt::Value(); });
  };
  optText("mint", mint);
  optText("sec", sec);
  for (int n = 1; n <= kSlots; ++n) {
    optText("min" + std::to_string(n), minN[static_cast<std::size_t>(n)]);
    optText("sec" + std::to_string(n), secN[static_cast<std::size_t>(n)]);
  }
  optText("loc1", loc1);
  m.add("loc2",
        [this] { return loc2 ? rt::Value(static_cast<std::int64_t>(*loc2)) : rt::Value(); });
  m.integer("strloc", strloc, 1, kLanguages);
  for (int s = 1; s <= kLabelSlots; ++s)
    optText(slotMemberName(s), getstring[static_cast<std::size_t>(s)]);
  m.add("adId", [this] { return rt::Value(static_cast<std::int64_t>(adId)); });
  m.integer("adCnt", adCnt);
  m.boolean("adDisplay", adDisplay);
  m.boolean("adTimer", adTimer);
  m.boolean("adCallVar", adCallVar);
}

rt::ClipPtr Mainclass::ophide() const {
  return find("ophide");
}
rt::ClipPtr Mainclass::options() const {
  return find("options");
}

void Mainclass::gotoScreen(const std::string& label) {
  gotoAndStop(label);
}

// ---- the screens ----

// What every screen's script does first: the delays of the screen left behind are void, a level
// left behind is let go, the label slots are emptied and the shell stops here.
void Mainclass::arrive() {
  for (rt::Handle h : screenDelays_) runtime().clear(h);
  screenDelays_.clear();
  // "addlevel" is the label levelSelected() goes to; arriving at any other label ends the level.
  if (frameLabel() != "addlevel") leaveLevel();
  referstring();
  stop();
}

// Ties a delay to the current screen by recording its handle, which the next arrive() clears. Call
// it after arrive(), as congratulationPage() does, or the new delay would be cleared at once.
rt::Handle Mainclass::screenAfter(double ms, std::function<void()> fn) {
  rt::Handle h = after(ms, std::move(fn));
  screenDelays_.push_back(h);
  return h;
}

void Mainclass::stageSetup() {
  // Frame 1 tests this flag, so a setup already run from construct() is not repeated there.
  stageReady_ = true;
  if (auto* app = runtime().services().app.get()) {
    app->keepAwake();
    app->stage({"topLeft", "exactFit", "fullScreenInteractive"});
  }
}

void Mainclass::titleScreen() {
  arrive();
  startfunloc();
  mainAdCallFun();
  child("stopPanel")->visible = false;
  child("play_btn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "playfun"),
           [this](rt::Event&) { playfun(); });
  if (!pauseSoundVar)
    playMusic();
  else
    stopAllSound();
  adDisplay = false;
  adCnt = 0;
  adTimer = false;
  auto stage = runtime().stage();
  stage->on(rt::EventType::Activate, rt::ListenerKey(this, "onActivate"),
            [this](rt::Event&) { onActivate(); });
  stage->on(rt::EventType::Deactivate, rt::ListenerKey(this, "onDeactivate"),
            [this](rt::Event&) { onDeactivate(); });
  runtime().clear(adId);
  stage->off(rt::EventType::MouseDown, rt::ListenerKey(this, "checkClickFun"));
  if (auto* ads2 = runtime().services().ads2.get()) {
    // adDisplay was reset above; from here on these callbacks keep it in step with the ad service.
    ads2->onShown = [this] { adDisplay = true; };
    ads2->onHidden = [this] { adDisplay = false; };
  }
  wireMoreGames();
}

// The more-games button of the title and the score page opens the panel of the same screen.
void Mainclass::wireMoreGames() {
  child("more_btn")
      ->on(rt::EventType::Click, rt::ListenerKey(this, "decorefun"),
           [this](rt::Event&) { decorefun(); });
}

void Mainclass::decorefun() {
  auto panel = child("gamesPanel_mc");
  runtime().tween(panel, 0.7, {{rt::Prop::Y, 364}});
}

void Mainclass::playfun() {
  startIdleTick();
  gotoAndStop("levelpage");
}

void Mainclass::levelStrip() {
  arrive();
  // With selvar set the page flags decide, the highest set one winning. Otherwise the count of
  // open buttons does, with each threshold being the first button of a page: a selectCnt of 4
  // passes 3 but not 5 and gives page 2.
  int page = 0;
  if (selvar) {
    for (int p = 1; p <= 3; ++p)
      if (hfj[static_cast<std::size_t>(p)]) page = p;
  } else if (selectCnt >= 7) {
    page = 4;
  } else if (selectCnt >= 5) {
    page = 3;
  } else if (selectCnt >= 3) {
    page = 2;
  }
  // Below page 2 (or with no page flag) the row stays where it is placed, on page 1.
  if (page > 0) {
    auto row = child("coml.comlevel");
    row->x = kPageX[page];
    row->y = kRowY;
    showArrowsFor(page);
  }
  child("nextlevel")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "nextfunction"),
           [this](rt::Event&) { nextfunction(); });
  child("prevlevel")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "prevlevelfun"),
           [this](rt::Event&) { prevlevelfun(); });
  // Only open buttons get frame 2 and a listener. With selectCnt at 4, levl5 to levl7 are left as
  // placed.
  for (int n = 1; n <= kSlots && n <= selectCnt; ++n) {
    auto b = child("coml.comlevel.levl" + std::to_string(n));
    b->gotoAndStop(2);
    b->buttonMode = true;
    b->on(rt::EventType::MouseDown, rt::ListenerKey(this, "levelSelected"),
          [this](rt::Event& e) { levelSelected(e); });
  }
}

// Hides the arrow that has no page to lead to: nextlevel on page 1, prevlevel on page 4.
void Mainclass::showArrowsFor(int page) {
  child("nextlevel")->visible = page > 1;
  child("prevlevel")->visible = page < kPages;
}

// Takes a page from 1 to 4. The arrows change at once, ahead of the row, so the handlers have to
// refuse presses until the tween is over.
void Mainclass::slideToPage(int page) {
  auto row = child("coml.comlevel");
  showArrowsFor(page);
  runtime().tween(row, 1.0, {{rt::Prop::X, kPageX[page]}, {rt::Prop::Y, kRowY}});
}

// `nextlevel` goes one page back toward button 1, `prevlevel` one page on toward button 7; a
// press while the row slides, or at the end page, does nothing.
void Mainclass::nextfunction() {
  auto row = child("coml.comlevel");
  if (runtime().tweening(row.get())) return;
  int page = pageAt(row->x);
  // From x = -1000, page 2, this slides to page 1 at x = 60.
  if (page >= 2) slideToPage(page - 1);
}

void Mainclass::prevlevelfun() {
  auto row = child("coml.comlevel");
  if (runtime().tweening(row.get())) return;
  int page = pageAt(row->x);
  if (page >= 1 && page < kPages) slideToPage(page + 1);
}

// The level comes from the clip's name: "levl4" sets lev to 4 and leaves hfj2 as the only set
// flag. A name without a number from 1 to 7 changes nothing.
void Mainclass::levelSelected(rt::Event& e) {
  auto n =
      numberAfter(e.currentTarget ? e.currentTarget->name() : std::string(), "levl", 1, kSlots);
  if (!n) return;
  lev = *n;
  gotoAndStop("addlevel");
  int page = pageOfButton(lev);
  for (int p = 1; p <= 3; ++p) hfj[static_cast<std::size_t>(p)] = p == page;
}

void Mainclass::congratulationPage() {
  arrive();
  child("nextbtnn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "nextfunc"),
           [this](rt::Event&) { gotoAndStop("scorepage"); });
  // Goes through screenAfter(), so leaving the page before the 10 ms are over cancels the call.
  screenAfter(10, [this] { rateCallFun(); });
  removeEventFun();
}

void Mainclass::scorePage() {
  arrive();
  // Must come before the texts are written, because it fills mint and sec, which are dereferenced
  // below without a test.
  totalScrCalculation();
  child("totaltime_mc")->text = *mint + ":" + *sec;
  child("totalscore_mc")->text = std::to_string(overallScore);
  child("Again_btn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "againfunc"),
           [this](rt::Event&) { againfunc(); });
  child("backbtnn")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "backfunc"),
           [this](rt::Event&) { gotoAndStop("escapepage"); });
  wireMoreGames();
}

void Mainclass::againfunc() {
  stopAllSound();
  // With selvar and only the first flag set, the level strip next opens on page 1.
  hfj[1] = true;
  hfj[2] = hfj[3] = false;
  selvar = true;
  // Puts the stored scores and times back into the slots; a slot without a valid stored number
  // keeps what it has.
  final_refresh();
  gotoAndStop("playPage");
}

void Mainclass::playMusic() {
  if (auto* s = runtime().services().sound.get()) s->play(bgmObj, 0, 2147483647);
}

void Mainclass::stopAllSound() {
  if (auto* s = runtime().services().sound.get()) s->stopAll();
}

}  // namespace shell
