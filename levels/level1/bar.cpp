// Level 1's inventory bar: ten slots in two pages of five, fourteen objects, selection by id.
#include "framework/level_scene.hpp"
#include "framework/names.hpp"
#include "levels/level1/level.hpp"

namespace level1 {

namespace {
// Where a slot before the page shown waits with its object, in the bar's coordinates.
constexpr double kParkX = 0.45, kParkY = -428.6;
constexpr double kDisabledAlpha = 0.5;
}  // namespace

std::shared_ptr<Slot> Level1::slot(int n) const {
  return childAs<Slot>("inventory.pos" + std::to_string(n));
}

std::shared_ptr<InvObject> Level1::object(int n) const {
  return childAs<InvObject>("inventory.obj" + std::to_string(n));
}

std::shared_ptr<Selection> Level1::dummy() const {
  return childAs<Selection>("dummy");
}

// Lists ids in slot order, so objects 3 and 7 in the first two slots give "3 7". Without a bar the
// result is empty.
std::string Level1::inventoryIds() const {
  std::string out;
  auto bar = findPath("inventory");
  if (!bar) return out;
  for (int k = 1; k <= kSlots; ++k) {
    auto s = std::dynamic_pointer_cast<Slot>(bar->find("pos" + std::to_string(k)));
    if (s && s->objId != 0) out += (out.empty() ? "" : " ") + std::to_string(s->objId);
  }
  return out;
}

void Level1::wirePickup(const rt::ClipPtr& thing) {
  thing->buttonMode = true;
  thing->on(rt::EventType::Click, key(this, "addToInventory"),
            [this](rt::Event& e) { addToInventory(e); });
}

// The number in the clip's name ties everything together: "thing7" sets temp[7] and brings object
// "obj7" into the bar.
void Level1::addToInventory(rt::Event& e) {
  auto n = framework::numberAfter(e.currentTarget->name(), "thing", 1, kItems);
  if (!n) return;
  e.currentTarget->visible = false;
  temp[static_cast<std::size_t>(*n)] = true;
  // d[20] makes this happen once, however many pickups follow.
  if (temp[10] && !d[20]) {
    d[20] = true;
    if (auto mummyy = find("mummyy")) mummyy->gotoAndStop(2);
  }
  addToInventory1(object(*n), *n);
  moveInventory();
}

// Object and slot point at each other: refId is the slot's number and objId the object's. Code
// that moves an object has to update both.
void Level1::addToInventory1(const std::shared_ptr<InvObject>& obj, int id) {
  int space = getFreeSpace();
  if (space == 0) return;  // a full bar places nothing; the pickup is still taken
  obj->id = id;
  obj->refId = space;
  placeObj(obj);
}

// Claims the lowest empty slot as well as finding it, so the caller must fill it. Returns 0 when
// the bar is full.
int Level1::getFreeSpace() {
  for (int k = 1; k <= kSlots; ++k) {
    auto s = slot(k);
    // Despite its name, `free` is 0 for an empty slot and 1 for a taken one.
    if (s->free == 0) {
      s->free = 1;
      return k;
    }
  }
  return 0;
}

// Reads refId and id, so both must be set before the call.
void Level1::placeObj(const std::shared_ptr<InvObject>& obj) {
  auto s = slot(obj->refId);
  s->objId = obj->id;
  obj->x = s->x;
  obj->y = s->y;
  obj->buttonMode = true;
  runtime().tween(obj, 1.0, {{rt::Prop::Alpha, 1}});
}

void Level1::setPageButton(const std::string& button, const std::string& cover, bool enabled) {
  child(button)->alpha = enabled ? 1 : kDisabledAlpha;
  child(cover)->visible = !enabled;
}

// Closes a gap by moving it up one slot per pass: with slot 3 emptied in a full bar, 4 moves to 3,
// then 5 to 4, until the gap is at the end. Only the slot directly above is looked at, so this
// counts on one gap at a time.
void Level1::moveInventory() {
  for (int pass = 0; pass < kSlots; ++pass) {
    int k = 0;
    for (int i = 1; i <= kSlots && k == 0; ++i)
      if (slot(i)->free == 0) k = i;
    // With no gap or a gap in the last slot nothing can move, and slot k + 1 would lie outside the
    // bar.
    if (k == 0 || k == kSlots) continue;
    // The second test overrides the first: with exactly five objects the button is enabled and at
    // once disabled, as the second page would be empty.
    if (scount1 == 0) {
      if (slot(5)->free == 1) setPageButton("nextInv", "nhit", true);
      if (slot(6)->free == 0) setPageButton("nextInv", "nhit", false);
    }
    auto here = slot(k), above = slot(k + 1);
    if (above->free == 1 && above->objId != 0) {
      int m = above->objId;
      here->free = 1;
      here->objId = m;
      auto obj = object(m);
      obj->refId = k;
      obj->x = here->x;
      obj->y = here->y;
      above->free = 0;
      above->objId = 0;
    }
  }
}

// On the second page `first` is 5, so slot 6 takes the home position of slot 1 and slot 10 that of
// slot 5. On the first page it is 0 and each slot returns to its own home. Objects follow their
// slots.
void Level1::layoutPage() {
  int first = scount1 * 5;  // slots 1..first wait parked
  for (int k = 1; k <= kSlots; ++k) {
    auto s = slot(k);
    if (k <= first) {
      s->x = kParkX;
      s->y = kParkY;
    } else {
      s->x = xpos[static_cast<std::size_t>(k - first)];
      s->y = ypos[static_cast<std::size_t>(k - first)];
    }
    if (s->objId != 0) {
      auto obj = object(s->objId);
      obj->x = s->x;
      obj->y = s->y;
    }
  }
}

void Level1::nextInvFunc() {
  // Set before layoutPage, which works out the page from it.
  scount1 = 1;
  layoutPage();
  setPageButton("prevInv", "phit", true);
  setPageButton("nextInv", "nhit", false);
  checkout();
}

void Level1::prevInvFunc() {
  scount1 = 0;
  layoutPage();
  setPageButton("prevInv", "phit", false);
  checkout();
}

void Level1::checkout() {
  if (scount1 != 0) return;
  if (slot(5)->free == 1) setPageButton("nextInv", "nhit", true);
  if (slot(6)->free == 0) setPageButton("nextInv", "nhit", false);
}

void Level1::selectFunc(rt::Event& e) {
  auto obj = std::dynamic_pointer_cast<InvObject>(e.currentTarget);
  auto n = framework::numberAfter(e.currentTarget->name(), "obj", 1, kItems);
  if (!obj || !n) return;
  // Clears the glow of all slots and objects first, so that only the new choice is lit.
  fillnull();
  if (dummyObjMc) dummyObjMc->glow.reset();
  dummyObjMc = obj;
  obj->glow = framework::LevelScene::glow;
  if (obj->refId >= 1 && obj->refId <= kSlots)
    slot(obj->refId)->glow = framework::LevelScene::glow1;
  dummy()->id = *n;
  if (*n == 1) d[2] = true;
}

void Level1::fillnull() {
  for (int k = 1; k <= kSlots; ++k) slot(k)->glow.reset();
  for (int n = 1; n <= kItems; ++n) object(n)->glow.reset();
}

// The slot is emptied before moveInventory runs, since that is the gap it closes. temp stays set,
// so clips that test it keep the pickup hidden.
void Level1::removeItem(int id) {
  auto obj = object(id);
  if (obj->refId >= 1 && obj->refId <= kSlots) {
    auto s = slot(obj->refId);
    s->free = 0;
    s->objId = 0;
  }
  obj->visible = false;
  moveInventory();
  fillnull();
}

}  // namespace level1
