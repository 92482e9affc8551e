// The inventory strip: 30 slots shown five to a page, filled from slot 1 without gaps.
#include <algorithm>

#include "framework/level_scene.hpp"
#include "framework/names.hpp"

namespace framework {

namespace {
std::size_t at(int k) { return static_cast<std::size_t>(k); }
}  // namespace

// The pointer refers into cfg_.counted itself, and addstorage relies on that to work out the
// entry's number. An entry with item 0 is unused and never matches.
CountedPickup* LevelScene::countedFor(int item) {
  for (auto& c : cfg_.counted)
    if (c.item != 0 && c.item == item) return &c;
  return nullptr;
}

// Any m other than 1 or 2 selects the third counter here and in the two selectors below, so the
// range must be checked by the caller.
int& LevelScene::countOf(int m) { return m == 1 ? gcout : m == 2 ? ggcout : gggcout; }
bool& LevelScene::fullOf(int m) { return m == 1 ? gvarr : m == 2 ? ggvarr : gggvarr; }
std::map<int, bool>& LevelScene::piecesOf(int m) { return m == 1 ? g : m == 2 ? gg : ggg; }

// In a slot, free is 1 when the slot is taken and 0 when it is empty. An object's refid may be out
// of date after it leaves the strip, so the item counts as held only if that slot also names it:
// if item 7 has refid 2 but slot 2 holds item 9, item 7 is not held.
bool LevelScene::held(int id) const {
  if (!inObjects(id)) return false;
  int k = objects_[at(id)].refid;
  return inSlots(k) && slots_[at(k)].free == 1 && slots_[at(k)].objectId == id;
}

bool LevelScene::roomFor(int id) const {
  // An item already in the strip needs no new slot, so further pieces of a counted item can be
  // taken even when the strip is full.
  if (held(id)) return true;
  for (int k = 1; k <= kSlots; ++k)
    if (slots_[at(k)].free == 0) return true;
  return false;
}

// Gives 0 when the object or its state clip is missing, and unlike objectClip it reports no error
// for that.
int LevelScene::stateFrame(int id) const {
  auto obj = storagedevice()->find("stobj" + std::to_string(id));
  auto state = obj ? obj->find("obj" + std::to_string(id)) : nullptr;
  return state ? state->currentFrame() : 0;
}

void LevelScene::setStateFrame(int id, int frame) {
  objectClip(id)->child("obj" + std::to_string(id))->gotoAndStop(frame);
}

std::string LevelScene::inventoryIds() const {
  std::string out;
  for (int k = 1; k <= kSlots; ++k) {
    // Ids come out in slot order, not sorted: slots holding 7, 3 and 12 give "7 3 12", and an
    // empty strip gives an empty string.
    int id = slots_[at(k)].objectId;
    if (id == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(id);
  }
  return out;
}

void LevelScene::hideObject(int id) {
  if (!inObjects(id)) return ignored("hiding object " + std::to_string(id));
  if (auto obj = objectClip(id)) obj->visible = false;
}

void LevelScene::showObject(int id) {
  if (!inObjects(id)) return ignored("showing object " + std::to_string(id));
  if (auto obj = objectClip(id)) obj->visible = true;
}

// ---- adding ----

void LevelScene::addstoragefunction(rt::Event& e) {
  rt::ClipPtr pickup = e.currentTarget;
  // The larger limit lets in a pickup that has a flag but no object: with 10 objects and
  // takenLimit 12, thing12 is hidden, sets th[12] and runs its effects before the error below ends
  // the call.
  auto n = numberAfter(pickup ? pickup->name() : "", "thing", 1, std::max(cfg_.objects, cfg_.takenLimit));
  if (!n) return ignored("pickup '" + (pickup ? pickup->name() : std::string()) + "'");
  // Checked before anything changes, so a refused pickup stays visible with its flag unset and can
  // be tapped again later.
  if (cfg_.keepPickupWhenFull && *n <= cfg_.objects && !roomFor(*n))
    return ignored("strip full, pickup " + std::to_string(*n) + " stays");
  pickup->visible = false;
  if (*n <= cfg_.takenLimit) th[*n] = true;
  pickupEffects(*n);
  if (*n > cfg_.objects) {
    runtime().error("pickup " + pickup->path() + " gives item " + std::to_string(*n) + ", which has no object");
    return;
  }
  addstorage(*n);
  move_inv();
}

void LevelScene::addstorage(int id) {
  if (!inObjects(id)) return ignored("adding item " + std::to_string(id));
  if (CountedPickup* c = countedFor(id)) {
    // The distance from the start of the array gives the 1-based number: the second entry yields m
    // = 2.
    int m = static_cast<int>(c - cfg_.counted.data()) + 1;
    // A later piece: the object is in the strip already.
    if (c->addWhileNotHeld ? held(id) : countOf(m) > 1) return;
  }
  // A second hand-over of an item already held would leave it in two slots.
  if (held(id)) return ignored("item " + std::to_string(id) + " is already held");
  // getfreespace already marks the slot as taken; placeobj then writes the item's id into it,
  // which completes the pair that held checks.
  space = getfreespace();
  if (space == kNoSlot) return ignored("strip full, item " + std::to_string(id) + " not added");
  objects_[at(id)].refid = space;
  objects_[at(id)].id = id;
  placeobj(id);
}

int LevelScene::getfreespace() {
  for (int k = 1; k <= kSlots; ++k) {
    if (slots_[at(k)].free == 0) {
      slots_[at(k)].free = 1;
      return k;
    }
  }
  return kNoSlot;
}

void LevelScene::placeobj(int id) {
  if (!inObjects(id)) return;
  ObjectState& o = objects_[at(id)];
  o.pressed = 0;
  if (!inSlots(o.refid)) return;
  slots_[at(o.refid)].objectId = id;
  auto obj = objectClip(id);
  auto slot = slotClip(o.refid);
  if (obj && slot) {
    obj->x = slot->x;
    obj->y = slot->y;
  }
}

void LevelScene::addfun(int m, rt::Event& e) {
  if (m < 1 || m > 3 || cfg_.counted[at(m - 1)].item == 0) return ignored("counted pickup " + std::to_string(m));
  const CountedPickup& c = cfg_.counted[at(m - 1)];
  rt::ClipPtr piece = e.currentTarget;
  auto k = numberAfter(piece ? piece->name() : "", "thing", 1, 999);
  if (!k) return ignored("piece '" + (piece ? piece->name() : std::string()) + "'");
  if (cfg_.keepPickupWhenFull && !roomFor(c.item))
    return ignored("strip full, piece " + std::to_string(*k) + " stays");
  // From here the piece is taken. The count must rise before addstorage runs, which by default
  // lets the item in at count 1 and returns early at count 2 or more.
  piece->visible = false;
  piecesOf(m)[*k] = true;
  int& count = countOf(m);
  ++count;
  if (auto obj = objectClip(c.item)) {
    if (auto t = obj->find("txt1")) t->text = std::to_string(count);
    else runtime().error("no count text txt1 in " + obj->path());
  }
  if (count == c.full) fullOf(m) = true;
  addstorage(c.item);
  move_inv();
}

bool LevelScene::pieceTaken(int m, int k) const {
  if (m < 1 || m > 3) return false;
  const auto& flags = m == 1 ? g : m == 2 ? gg : ggg;
  // find instead of the index operator, which would insert a missing piece and cannot be used on a
  // const map.
  auto it = flags.find(k);
  return it != flags.end() && it->second;
}

// ---- removing ----

bool LevelScene::removeItem(int id) {
  // A stale `refid` (the item left earlier and another took its slot) must not empty that slot.
  if (!held(id)) {
    ignored("removing item " + std::to_string(id) + ", which is not in the strip");
    return false;
  }
  hideObject(id);
  // Blanking the slot leaves a gap; move_inv below closes it, which getfreespace and the page
  // logic depend on.
  slots_[at(objects_[at(id)].refid)] = {};
  fix = true;
  move_inv();
  return true;
}

// Each pass finds the first empty slot and pulls its right neighbour into it, so a gap moves one
// slot to the right per pass. With items 4, 7, 9 in slots 1 to 3 and 7 removed, the first pass
// moves 9 to slot 2 and later passes find nothing to move. The arrow is judged before the shift,
// so later passes correct it for the new contents.
void LevelScene::move_inv() {
  for (int pass = 0; pass < kSlots; ++pass) {
    int k = 1;
    while (k <= kSlots && slots_[at(k)].free != 0) ++k;
    // A full strip has no gap, and slot 30 has no right neighbour to pull from; going on would
    // read past the last slot.
    if (k > kSlots || k == kSlots) continue;
    auto taken = [this](int s) { return slots_[at(s)].free == 1; };
    int p = scount1;
    if (!taken(6) && !inVar[1]) setForward(false, 0.5);
    // With exactly five items on page 0 this turns the arrow on, and the check for slot 6 further
    // down turns it off again in the same pass. With six items it stays on, as slot 6 is the first
    // slot of the next page.
    if (taken(5) && p == 0 && !inVar[1]) {
      inVar[1] = true;
      setForward(true);
    }
    if (taken(11) && p == 1 && !inVar[2]) {
      inVar[2] = true;
      setForward(true);
    }
    if (taken(16) && p == 2 && !inVar[3]) {
      inVar[3] = true;
      setForward(true);
    }
    if (!taken(6) && p == 0 && inVar[1]) {
      inVar[1] = false;
      setForward(false, 0.5);
    }
    if (!taken(11) && p == 1 && inVar[2]) {
      inVar[2] = false;
      setForward(false, 0.5);
    }
    if (!taken(16) && p == 2 && inVar[3]) {
      inVar[3] = false;
      setForward(false, 0.5);
    }
    SlotState& next = slots_[at(k + 1)];
    // A slot that is marked taken but has no item yet is left where it is.
    if (next.free == 1 && next.objectId != 0) {
      int m = next.objectId;
      slots_[at(k)] = {1, m};
      next = {};
      objects_[at(m)].refid = k;
      auto obj = objectClip(m);
      auto slot = slotClip(k);
      if (obj && slot) {
        obj->x = slot->x;
        obj->y = slot->y;
      }
    }
  }
}

// ---- pages ----

void LevelScene::setForward(bool enabled, double alpha) {
  // Changes only the look and the nhit clip; the button's listener stays attached, so movenext_inv
  // checks the page limit itself.
  if (auto b = find("next_inv")) b->alpha = enabled ? 1 : alpha;
  setShown("nhit", !enabled);
}

void LevelScene::setBackward(bool enabled, double alpha) {
  if (auto b = find("prev_inv")) b->alpha = enabled ? 1 : alpha;
  setShown("phit", !enabled);
}

void LevelScene::checkout() {
  auto taken = [this](int s) { return slots_[at(s)].free == 1; };
  // In a strip without gaps the two lines together amount to whether slot 6 is taken: five items
  // set the flag and clear it again.
  if (taken(5)) inVar[1] = true;
  if (!taken(6)) inVar[1] = false;
  inVar[2] = taken(11);
  inVar[3] = taken(16);
}

void LevelScene::moveSlotTo(int k, double x, double y) {
  if (auto slot = slotClip(k)) {
    slot->x = x;
    slot->y = y;
  }
  int id = slots_[at(k)].objectId;
  if (id != 0)
    if (auto obj = objectClip(id)) {
      obj->x = x;
      obj->y = y;
    }
}

// On page 1, slots 1 to 5 are parked, slot 6 takes the place of slot 1 and slot 11 that of slot 6.
// Positions come from the values stored at the start, so repeated page turns do not add up.
// scount2 and scount3 become 5 and 10.
void LevelScene::layoutPage(int p) {
  scount2 = 5 * p;
  scount3 = 5 * p + 5;
  for (int k = 1; k <= kSlots; ++k) {
    if (k <= 5 * p) moveSlotTo(k, kParkX, kParkY);
    else moveSlotTo(k, xpos[at(k - 5 * p)], ypos[at(k - 5 * p)]);
  }
}

void LevelScene::movenext_inv() {
  // Pages count from 0, so page 5 holds slots 26 to 30 and is the last.
  if (scount1 >= 5) return ignored("forward page turn past the last page");
  checkout();
  ++scount1;
  int p = scount1;
  setBackward(true);
  if (p == 1) inVar[2] ? setForward(true) : setForward(false, 0.5);
  else if (p == 2) inVar[3] ? setForward(true) : setForward(false, 0.58);
  else setForward(false, 0.58);
  layoutPage(p);
}

void LevelScene::moveprev_inv() {
  if (scount1 <= 0) return ignored("backward page turn before the first page");
  checkout();
  int p = scount1 - 1;
  if (p == 0) {
    setBackward(false, 0.5);
    inVar[1] ? setForward(true) : setForward(false, 0.5);
  } else {
    setBackward(true);
    if (p == 1) inVar[2] ? setForward(true) : setForward(false, 0.5);
    else if (p == 2) inVar[3] ? setForward(true) : setForward(false, 0.5);
    else setForward(false, 0.5);
  }
  layoutPage(p);
  --scount1;
}

}  // namespace framework
