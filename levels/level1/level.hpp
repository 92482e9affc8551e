#pragma once
// Level 1: one clip whose frames are its places (five scenes, 26 close-ups), its own inventory
// bar, its use rules and the handlers its frame scripts and scene clips call.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/level_end.hpp"
#include "runtime/runtime.hpp"
#include "shell/face.hpp"

namespace level1 {

// The selection: `id` holds the selected item id, none when nothing is selected.
class Selection : public rt::Clip {
 public:
  void describe(rt::MemberTable& m) override;
  std::optional<int> id;
};

// A slot `posN` of the bar.
class Slot : public rt::Clip {
 public:
  void describe(rt::MemberTable& m) override;
  int free = 0;   // 1 taken, 0 empty
  int objId = 0;  // the item id held, 0 none
};

// An inventory object `objN`: the picture of item N in the bar.
class InvObject : public rt::Clip {
 public:
  void describe(rt::MemberTable& m) override;
  int id = 0;
  int refId = 0;  // the slot that holds it
};

class Level1 : public rt::Clip {
 public:
  static constexpr int kSlots = 10;
  static constexpr int kItems = 14;

  void construct() override;
  void describe(rt::MemberTable& m) override;

  // Level flags: taken flags temp1..14, step flags d1..40 (index 0 unused).
  std::vector<bool> temp = std::vector<bool>(kItems + 1, false);
  std::vector<bool> d = std::vector<bool>(41, false);

  // Navigation (level.cpp)
  void btnAppearanceFunc(const std::string& label);
  void backFunc();
  void prevFunc();
  void nextFunc();
  void sampleFunc(int scene);
  void gotoZsFunc(int scene, rt::Event& e);
  void startFunc();
  void goLabel(const std::string& label);  // go to a place and stop there

  // Inventory bar (bar.cpp)
  void addToInventory(rt::Event& e);
  void addToInventory1(const std::shared_ptr<InvObject>& obj, int id);
  int getFreeSpace();  // 0 when every slot is taken
  void placeObj(const std::shared_ptr<InvObject>& obj);
  void moveInventory();
  void nextInvFunc();
  void prevInvFunc();
  void checkout();
  void selectFunc(rt::Event& e);
  void fillnull();
  void removeItem(int id);
  std::shared_ptr<Slot> slot(int n) const;
  std::shared_ptr<InvObject> object(int n) const;
  std::shared_ptr<Selection> dummy() const;
  std::string inventoryIds() const;
  // Gives a pickup its hand cursor and the pickup handler.
  void wirePickup(const rt::ClipPtr& thing);

  // Use rules and scene handlers (rules.cpp)
  void hitObjFunc(rt::Event& e);
  void freeSecondObj();
  void wireTarget(const rt::ClipPtr& target);
  void takeDartFunc();
  void clownAppearanceFunc();
  void turnOnSwitchFunc();
  void getFeatherFunc1();
  void mumFunc();
  void closeVampireTomb();
  void brideFunc();
  void breakBalloonFunc(int n);
  void spiderFallFunc();
  void takeBandageFunc();
  void magicSkeletonFunc1();
  void selectFrankenStein(const rt::ClipPtr& frankenstein);

  // Level end
  void tweeningFunc();
  // Slot 1; back to the level strip; the next level opens.
  static inline const framework::LevelEnd kEnd{1, shell::kLevelPage, true};

  // Reached by clips: the shell, or nullptr outside one.
  shell::Shell* shell() const { return shell::of(runtime()); }
  void interAd() const;

 private:
  void sceneFrames();    // frames 2..6 (scenes.cpp)
  void closeUpFrames();  // frames 7..32 (scenes.cpp)
  void closeUp(int n, const std::string& back, std::function<void()> wire);
  void setPageButton(const std::string& button, const std::string& cover, bool enabled);
  void layoutPage();

  std::vector<std::string> backArray, nextArray, prevArray;
  bool gameStart = false;
  std::vector<double> xpos = std::vector<double>(kSlots + 1, 0);
  std::vector<double> ypos = std::vector<double>(kSlots + 1, 0);
  int scount1 = 0, scount2 = 0, scount3 = 0;
  rt::ClipPtr dummyObjMc;
};

// The level object a clip was made for (its owner's object), or nullptr. A clip that outlives
// its frame still reaches its own level, never the one the shell holds now.
std::shared_ptr<Level1> levelOf(const rt::Clip& c);

// Listener identity for a handler of the level.
inline rt::ListenerKey key(const Level1* l, const char* what) {
  return rt::ListenerKey(l, what);
}

}  // namespace level1
