// The entry script of every place: buttons, pushed targets, wiring, then the restore from the
// flags, so that each visit rebuilds the place from the progress made so far.
#include "levels/level1/level.hpp"

namespace level1 {

namespace {
// Frame N + 6 shows close-up "zsN".
int closeUpFrame(int n) {
  // Close-ups follow the five scenes on frames 2 to 6, so zs1 is frame 7 and zs26 is frame 32.
  return n + 6;
}
std::string zs(int n) {
  return "zs" + std::to_string(n);
}
}  // namespace

void Level1::sceneFrames() {
  frame(2, [this] {
    stop();
    btnAppearanceFunc("bg1");
    nextArray.push_back("bg2");
    // The scene frames after this one push their targets but attach no listener to nextBtn or the
    // inventory arrows, so that wiring has to happen here.
    child("nextBtn")->on(rt::EventType::Click, key(this, "nextFunc"),
                         [this](rt::Event&) { nextFunc(); });
    child("prevInv")->on(rt::EventType::Click, key(this, "prevInvFunc"),
                         [this](rt::Event&) { prevInvFunc(); });
    child("nextInv")->on(rt::EventType::Click, key(this, "nextInvFunc"),
                         [this](rt::Event&) { nextInvFunc(); });
    startFunc();
    sampleFunc(1);
    if (d[13]) {
      child("switch1")->gotoAndStop(2);
      child("scareCrow")->gotoAndStop(2);
    }
    // getFeatherFunc1 sets d[15] and comes here. The crows share frame 2 only while neither d[16]
    // nor d[17] is set; after that each crow follows its own flag.
    if (d[15] && !d[16] && !d[17]) {
      child("crow1")->gotoAndStop(2);
      child("crow2")->gotoAndStop(2);
    }
    if (d[16]) child("crow1")->gotoAndStop(4);
    if (d[17]) child("crow2")->gotoAndStop(4);
    if (d[18]) child("bat")->gotoAndStop(4);
    if (d[35]) child("lock")->gotoAndStop(6);
    // Item 4 used on the web in zs19 sets d[8]; the spider then shows here until item 5 is taken.
    if (d[8] && !temp[5]) child("spider")->alpha = 1;
  });

  frame(3, [this] {
    stop();
    btnAppearanceFunc("bg2");
    nextArray.push_back("bg3");
    prevArray.push_back("bg1");
    child("prevBtn")->on(rt::EventType::Click, key(this, "prevFunc"),
                         [this](rt::Event&) { prevFunc(); });
    sampleFunc(2);
    if (temp[1]) child("knife")->visible = false;
    if (d[11]) child("magician")->gotoAndStop(4);
    // The symbol board sets d[21] and leads here. d[22] is set before the delay, so leaving within
    // the 100 ms and coming back does not schedule the step twice.
    if (d[21] && !d[22]) {
      d[22] = true;
      after(100, [this] { magicSkeletonFunc1(); });
    }
    if (d[22]) child("magicSkeleton")->gotoAndStop(3);
    // Has to follow the d[22] line, so that frame 4 wins when both flags are set.
    if (d[40]) child("magicSkeleton")->gotoAndStop(4);
  });

  frame(4, [this] {
    stop();
    btnAppearanceFunc("bg3");
    nextArray.push_back("bg4");
    prevArray.push_back("bg2");
    sampleFunc(3);
    // The cauldron seen from afar mirrors what lies in it.
    for (const char* n : {"eye", "tail", "feather", "potion", "hand", "spider"})
      child(n)->alpha = 0;
    if (temp[8]) child("tail2")->visible = false;
    if (temp[3]) child("wand")->visible = false;
    if (temp[4]) child("fireWood")->visible = false;
    if (d[10]) child("beerow")->gotoAndStop(2);
    // These even flags sit next to the odd guards of the pot rules: using item 5 sets d[23], but
    // the spider shows only once d[24] is set too.
    if (d[24]) child("spider")->alpha = 1;
    if (d[26]) child("tail")->alpha = 1;
    if (d[28]) child("eye")->alpha = 1;
    if (d[30]) child("hand")->alpha = 1;
    if (d[32]) child("feather")->alpha = 1;
    if (d[34]) child("potion")->alpha = 1;
    // The key goes once item 14 is taken, while the stand stays for as long as d[38] is set.
    if (d[38] && !temp[14]) {
      child("keyy")->alpha = 1;
      child("keyStand")->alpha = 1;
    }
    if (d[38]) child("keyStand")->alpha = 1;
  });

  frame(5, [this] {
    stop();
    btnAppearanceFunc("bg4");
    prevArray.push_back("bg3");
    nextArray.push_back("bg5");
    sampleFunc(4);
    wireTarget(child("mummy"));
    // mumFunc also sets d[14] when its delay ends after the player has left, so the next visit
    // still shows the closed tomb.
    if (d[14]) child("mummy")->gotoAndStop(3);
    if (d[19]) child("vampire")->gotoAndStop(3);
  });

  frame(6, [this] {
    stop();
    btnAppearanceFunc("bg5");
    prevArray.push_back("bg4");
    sampleFunc(5);
    wirePickup(child("thing6"));
    if (temp[6]) child("thing6")->visible = false;
    // Balloon n belongs to flag 3 + n: a dart on balloon 2 sets d[5], and frame 4 is where
    // breakBalloonFunc leaves it.
    for (int n = 1; n <= 3; ++n)
      if (d[static_cast<std::size_t>(3 + n)]) child("balloon" + std::to_string(n))->gotoAndStop(4);
    // zs2 leads back here, so clearing d[2] lets its next visit wire the hover handlers again,
    // unless d[3] is set by then.
    d[2] = false;
  });
}

void Level1::closeUp(int n, const std::string& back, std::function<void()> wire) {
  // The script runs long after closeUp has returned, so it holds its own copies of the arguments.
  // It does not call stop() itself and relies on being entered through a call that stops, as
  // goLabel does.
  frame(closeUpFrame(n), [this, n, back, wire = std::move(wire)] {
    btnAppearanceFunc(zs(n));
    backArray.push_back(back);
    child("bck_btn")->on(rt::EventType::Click, key(this, "backFunc"),
                         [this](rt::Event&) { backFunc(); });
    // Empty for places with nothing of their own to wire or restore.
    if (wire) wire();
  });
}

void Level1::closeUpFrames() {
  auto pickup = [this](int item) {
    auto t = child("thing" + std::to_string(item));
    wirePickup(t);
    if (temp[static_cast<std::size_t>(item)]) t->visible = false;
  };
  auto passage = [this](const char* clip, const char* to) {
    auto c = child(clip);
    c->buttonMode = true;
    std::string target = to;
    // The clip name doubles as the listener's key, and the target is copied because the tap comes
    // after this call has ended.
    c->on(rt::EventType::Click, key(this, clip), [this, target](rt::Event&) { goLabel(target); });
  };

  // The helpers are captured by value: they are locals of closeUpFrames, gone before a frame
  // script runs.
  closeUp(1, "bg2", [=, this] { pickup(1); });
  closeUp(2, "bg5", [this] {
    child("dartBoard")->buttonMode = true;
    // While both flags are unset, hovering moves the clown box to frame 2 and back to 1. If d[3]
    // becomes set during the visit, the next hover hides the cover and wires the dart instead.
    if (!d[2] && !d[3]) {
      auto cover = child("dartBoardHit");
      cover->on(rt::EventType::Over, key(this, "takeDartFunc"),
                [this](rt::Event&) { takeDartFunc(); });
      cover->on(rt::EventType::Out, key(this, "clownAppearanceFunc"),
                [this](rt::Event&) { clownAppearanceFunc(); });
    }
    if (!temp[2]) wirePickup(child("dartBoard.thing2"));
    if (d[2]) child("clownBox")->gotoAndStop(2);
    if (d[3]) child("dartBoardHit")->visible = false;
  });
  closeUp(3, "bg5", [this] {
    for (int n = 1; n <= 3; ++n) wireTarget(child("balloon" + std::to_string(n)));
    for (int n = 1; n <= 3; ++n)
      if (d[static_cast<std::size_t>(3 + n)]) child("balloon" + std::to_string(n))->gotoAndStop(4);
  });
  closeUp(4, "bg3", [this] {
    auto witch = child("witch");
    witch->buttonMode = true;
    witch->on(rt::EventType::MouseDown, key(this, "showBookFunc"),
              [this](rt::Event&) { child("witch")->gotoAndStop(2); });
    witch->on(rt::EventType::MouseUp, key(this, "hideBookFunc"),
              [this](rt::Event&) { child("witch")->gotoAndStop(1); });
  });
  // The star board wires its own dials in DialBoard::construct.
  closeUp(5, "bg3", {});
  closeUp(6, "bg3", [=, this] {
    // The way to the star board closes once it is solved; success sets d[10] and returns to this
    // close-up.
    if (!d[10]) passage("puzHit1", "zs5");
    if (d[10]) child("beerow")->gotoAndStop(2);
  });
  closeUp(7, "bg3", [=, this] { pickup(3); });
  closeUp(8, "bg2", [this] {
    wireTarget(child("magician"));
    if (d[11]) child("magician")->gotoAndStop(4);
  });
  closeUp(9, "bg4", [=, this] {
    passage("mummyHit2", "zs10");
    if (temp[10]) child("mummyz")->gotoAndStop(4);
  });
  // A close-up inside a close-up: back leads to zs9, not to a scene.
  closeUp(10, "zs9", [=, this] {
    pickup(10);
    if (temp[10]) child("mummyy")->gotoAndStop(2);
  });
  closeUp(11, "bg1", [this] {
    auto sw = child("switch1");
    sw->buttonMode = true;
    sw->on(rt::EventType::Click, key(this, "turnOnSwitchFunc"),
           [this](rt::Event&) { turnOnSwitchFunc(); });
    if (d[13]) {
      child("switch1")->gotoAndStop(2);
      child("scareCrow")->gotoAndStop(2);
    }
    // The spider has left the web by now, so it is hidden here while bg1 and zs20 show it.
    if (d[8]) child("spider")->visible = false;
  });
  closeUp(12, "bg1", [this] {
    wireTarget(child("bat"));
    if (d[18]) child("bat")->gotoAndStop(4);
  });
  closeUp(13, "bg4", [=, this] {
    passage("dracullaHit", "zs14");
    if (d[19]) child("vampire")->gotoAndStop(2);
  });
  closeUp(14, "zs13", [this] {
    wireTarget(child("vampire"));
    // Clips of one name rest on different frames in different places: this vampire on 2, the one
    // in bg4 on 3.
    if (d[19]) child("vampire")->gotoAndStop(2);
  });
  closeUp(15, "bg4", {});
  closeUp(16, "zs17", {});
  closeUp(17, "bg2", [=, this] {
    // Solving the symbols sets d[21], which shuts this passage for good.
    if (!d[21]) passage("puzHit2", "zs16");
    if (d[22]) child("magicSkeleton")->gotoAndStop(3);
    if (d[40]) child("magicSkeleton")->gotoAndStop(4);
  });
  closeUp(18, "bg3", [=, this] { pickup(4); });
  closeUp(19, "bg1", [this] {
    wireTarget(child("spiderWeb"));
    if (d[8]) child("spiderWeb.spider")->visible = false;
    if (d[13]) child("scareCrow")->gotoAndStop(2);
  });
  closeUp(20, "bg1", [this] {
    auto t = child("thing5");
    // Set both ways on each visit: item 5 shows only between the spider's fall and its pickup.
    t->visible = d[8] && !temp[5];
    wirePickup(t);
  });
  closeUp(21, "bg1", {});
  closeUp(22, "bg1", [=, this] { pickup(11); });
  closeUp(23, "bg3", [=, this] { pickup(8); });
  closeUp(24, "bg3", [this] {
    // One target takes six items, each with its own rule and guard flag, so they can go in by any
    // order.
    wireTarget(child("pot"));
    if (d[38]) child("pot")->gotoAndStop(21);
  });
  closeUp(25, "bg1", [this] {
    wireTarget(child("lock"));
    // The lock rests on frame 7 here but on frame 6 in bg1.
    if (d[35]) child("lock")->gotoAndStop(7);
  });
  closeUp(26, "bg5", [this] {
    // The gate's rule accepts any selection or none, but does nothing until selectFrankenStein has
    // set d[36].
    wireTarget(child("brideGate"));
    // Item 6 is picked up in bg5; here it is only hidden to match.
    if (temp[6]) child("thing6")->visible = false;
  });
}

}  // namespace level1
