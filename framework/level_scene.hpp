#pragma once
// The level object of levels 2 to 5: a clip whose frames are the level's scenes, with the
// members every such level has and the mechanics they share. A level derives from LevelScene,
// hands it a LevelConfig, fills its use rules and panel rules, and writes its scene frames with
// `sceneEntry` and its own restore steps:
//
//   frame(4, [this] {
//     sceneEntry({&hitfunk_});            // stop, startGame 0 ms later, sx/sy, the set wired
//     if (use[7]) setShown("hit8", true);  // what the level itself restores
//   });
//   void backfunction1() { zoomOut(bg1_); }  // named handlers: one line into the mechanism
//   rules.push_back({{16}, 15, [this] { return stateFrame(4) == 2; }, [this] { ... }});
//   panelRules[1] = {[this] { return static_cast<bool>(th[2]); }, 1, {}};
//
// Scene clips reach the level through the shell's `bgClip` (framework/scene_clip.hpp). Every
// delay and tween of the level and its clips is owned by the level's owner, so the runtime
// cancels them when the shell drops the level.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/flags.hpp"
#include "framework/level_end.hpp"
#include "runtime/runtime.hpp"

namespace shell {
class Shell;
}

namespace framework {

class LevelScene;

// One scene's hit areas over its scene picture, with its back button and zoom state. The level
// keeps one value a set and its named handlers call into the level's zoom operations with it.
struct ZoomSet {
  std::string name;           // the zoom-in handler's name ("hitfunk"): keys the listeners
  int hits = 0;               // hit1..hitN on the scene's frame
  std::vector<double> factors;  // factors[N - 1]: the scale the picture takes for hit area N
  std::function<double(int)> factorFor;  // where a factor depends on the flags; overrides `factors`
  std::string backButton;     // instance name of the set's back button on the scene's frame
  // Non-empty for a set with a zoomed flag: its back button stays visible and, unzoomed, sends
  // the level to this scene.
  std::string previousScene;
  // After a zoom-out has shown hit1..hitN again: hide those the flags keep hidden.
  std::function<void()> restoreHits;
  // The level's own step of a zoom-in onto hit area N (a clue seen), after the index is stored.
  std::function<void(int)> onZoomIn;
  // Member names for the console ("numm", "zhbg1", "cto", "myback"); empty: not exposed.
  std::string factorMember, indexMember, timeoutMember, zoomedMember;

  // Where a scene's set departs from the plain mechanism; the defaults are the plain one.
  bool backStaysShown = false;      // the back button stays shown through the zoom-in
  bool resetZoomedOnEntry = false;  // each entry to the scene clears the zoomed flag
  // The level's step at the end of the 1000 ms step of a zoom-in onto hit area N, after the
  // back button is shown (a reveal, or a back button the flags keep hidden).
  std::function<void(int)> onShown;
  // The back button's own first steps, before it leaves the scene or zooms out (it reads
  // `zoomed` to tell which).
  std::function<void()> beforeBack;

  double factor = 0;
  int index = 0;
  rt::Handle timeout = 0;  // the pending 1000 ms step of a zoom-in
  bool zoomed = false;
};

// How a scripted zoom-out differs from the plain one.
struct ZoomOutStyle {
  bool hideBack = true;   // false: the back button is left as it is
  bool keepStop = false;  // true: `stop_mc` stays shown; a scene clip hides it at the end of its run
  // At the end of the tween, before `stop_mc` is hidden and the set's completion runs; only while
  // the scene the zoom-out began on is still shown.
  std::function<void()> atEnd;
};

// A use rule: the selected item (any of `items`) on drop target `target`, when `when` holds.
struct UseRule {
  std::vector<int> items;
  int target = 0;
  std::function<bool()> when;    // empty: no condition
  std::function<void()> effect;  // the rule's effects, in their order
};

// What closing detail panel N does beyond the common steps.
struct PanelRule {
  std::function<bool()> condition;  // empty: the object always comes back
  int guard = 0;                     // the `frN` flag that makes the removal happen once
  std::function<void()> step;        // the level's own step before the object comes back or leaves
};

// A counted pickup (`addfun1` … `addfun3`): pieces `thingK` that together make one item.
struct CountedPickup {
  int item = 0;  // 0: this mechanism is unused
  int full = 0;  // pieces to be full
  std::vector<int> pieces;  // the piece numbers the level uses (their flags are `g42` …)
  // The object enters the strip whenever it is not held, not only with the first piece.
  bool addWhileNotHeld = false;
};

struct LevelConfig {
  int slot = 2;         // the shell's play timer and score slot
  int objects = 21;     // inventory objects stobj1..stobjN
  int panels = 5;       // detail panels panel1..panelN, opened by objects 1..N
  int takenLimit = 35;  // pickups 1..takenLimit set their taken flag
  bool hideStopOnEveryEntry = true;  // false: `startGame` hides `stop_mc` on the first entry only
  bool scaleOnStart = false;         // `startGame` takes `sx`, `sy` from the scene picture
  // A pickup or piece whose item would find no free slot stays shown with its flags clear.
  bool keepPickupWhenFull = false;
  bool opensNextLevel = true;        // the end calls the shell's `incFunc`
  std::string finalScreen = "levelpage";
  std::array<CountedPickup, 3> counted;  // addfun1, addfun2, addfun3
  // Sizes of the flag families (the union of what levels 2 to 5 declare).
  int openFlags = 40, thFlags = 42, useFlags = 53, frFlags = 15, clFlags = 11, panFlags = 11,
      flFlags = 9, inVarFlags = 5;
};

class LevelScene : public rt::Clip {
 public:
  static constexpr int kSlots = 30;
  static constexpr int kNoSlot = 0;  // what `getfreespace` returns when every slot is taken
  static constexpr double kParkX = 0.45, kParkY = -428.6;
  static constexpr double kViewW = 1147, kViewH = 659;

  explicit LevelScene(LevelConfig cfg);
  // A derived level adds its own members after calling this.
  void describe(rt::MemberTable& m) override;
  const LevelConfig& config() const { return cfg_; }

  // ---- level flags, counters and state (public: scene clips and boards read and set them) ----
  Flags open, th, use, fr, cl, pan, fl, inVar;
  double sx = 1, sy = 1;  // the scene picture's scale at scene entry; every zoom-out returns to it
  std::vector<double> xpos, ypos;  // slot home positions, [1..30]
  int scount1 = 0, scount2 = 0, scount3 = 0;
  int space = 0;
  bool gamestart = false;
  int gcout = 0, ggcout = 0, gggcout = 0;
  bool gvarr = false, ggvarr = false, gggvarr = false;
  std::map<int, bool> g, gg, ggg;  // piece flags by the piece's number
  rt::ClipPtr dummy;  // the selection
  int num = 0;
  bool fix = false;
  bool panelvar1 = false;
  static constexpr rt::Glow glow{0xFFFFFF, 1, 5, 5, 4, 4};
  static constexpr rt::Glow glow1{0xFFFFFF, 1, 7, 7, 5, 5};

  // ---- the level's clips ----
  rt::ClipPtr baseImage() const { return find("baseImage"); }  // none on a scene without one
  rt::ClipPtr storagedevice() const { return child("storagedevice"); }
  rt::ClipPtr slotClip(int k) const;    // pos1..pos30, reported when missing
  rt::ClipPtr objectClip(int id) const; // stobj1..stobjN, reported when missing
  shell::Shell* shell() const;          // nullptr when the document is no shell
  void setShown(const std::string& name, bool shown);  // a clip of the level frame, if present
  void goScene(const std::string& label) { gotoAndStop(label); }

  // ---- scene frames and start ----
  // The entry pattern of a scene frame: stop, `startGame` 0 ms later, `sx`/`sy` from the scene
  // picture, and each zoom set wired. The frame script then restores what the level owns.
  void sceneEntry(std::initializer_list<ZoomSet*> sets);
  void wireZoomSet(ZoomSet& set);
  void startGame();
  void fillnull();
  void wirePageButtons();  // next_inv / prev_inv; the first `startGame` does it too

  // ---- zoom sets ----
  struct Point {
    double x, y;
  };
  struct Target {
    double x, y, width, height;
  };
  // The tween target that puts `point` of `clip` at the view's centre at scale `s`; with no
  // point, the clip unzoomed at (0, 0). The clip is left as it was.
  static Target centerOn(const rt::Clip& clip, std::optional<Point> point, double s = 1,
                         double w = kViewW, double h = kViewH);
  // The console names of a zoom set's state; a level's describe() calls it for each set.
  static void describeZoomSet(rt::MemberTable& m, ZoomSet& set);
  void zoomIn(ZoomSet& set, rt::Event& e);    // a hit area's mouse-down
  void zoomBack(ZoomSet& set);                // the back button's mouse-down
  void zoomOut(ZoomSet& set, ZoomOutStyle style = {});  // scripted zoom-out (`backfunction1` …)
  // The scene shown now: its frame and picture. A delayed zoom step checks it before it acts.
  struct SceneMark {
    int frame = 0;
    rt::ClipPtr picture;
  };
  SceneMark sceneMark() const { return {currentFrame(), find("baseImage")}; }
  bool stillOn(const SceneMark& m) const;
  // The `fun1`-family completion of a zoom-out begun on scene `m`: after a scene change it shows
  // nothing of the new scene.
  void zoomBackDone(ZoomSet& set, const SceneMark& m);

  // ---- inventory strip ----
  void addstoragefunction(rt::Event& e);
  void addstorage(int id);  // the object of item `id`
  int getfreespace();       // kNoSlot when full
  void placeobj(int id);
  void move_inv();
  void movenext_inv();
  void moveprev_inv();
  void checkout();
  void addfun(int mechanism, rt::Event& e);  // mechanism 1..3: addfun1..addfun3
  // Removes item `id` from the strip: only while its slot still holds it.
  bool removeItem(int id);
  void hideObject(int id);  // hidden, still held
  void showObject(int id);
  bool held(int id) const;
  // Whether item `id` can enter the strip now: it is held already, or a slot is free.
  bool roomFor(int id) const;
  int slotFree(int k) const { return inSlots(k) ? slots_[k].free : 0; }
  int slotObject(int k) const { return inSlots(k) ? slots_[k].objectId : 0; }
  int refid(int id) const { return inObjects(id) ? objects_[id].refid : 0; }
  int stateFrame(int id) const;  // the frame of the state clip objN, 0 when missing
  void setStateFrame(int id, int frame);
  std::string inventoryIds() const;

  // ---- selection, use rules, panels ----
  void selectfun(rt::Event& e);
  void hitobject(rt::Event& e);
  void freeobject();
  void stobjfixed(bool flag);
  void closePanel(int n);
  int selectedId() const { return dummy ? num : 0; }
  std::vector<UseRule> rules;        // tested in this order by `hitobject`
  std::vector<PanelRule> panelRules;  // [1..panels]
  void interAdFun();

  // ---- the cover of runs ----
  // `panel_stop_mc` also covers the level while a run of a scene clip plays: it is shown while a
  // run holds it or a panel is open. A panel opened or closed during a run leaves the run covered,
  // and a run's end leaves an open panel covered. A holder that has left the stage holds nothing,
  // so a run cut short by a scene change leaves no cover behind; one that is off the stage when
  // it asks (a delay that outlived its scene) takes no hold.
  void holdRunCover(const rt::ClipPtr& run);
  void releaseRunCover(const rt::ClipPtr& run);
  bool runCoverHeld() const;

  // Wiring that scene clips and panel contents do through the shell's `bgClip`: a drop target's
  // mouse-down to `hitobject`, a pickup's to `addstoragefunction`, a piece's to `addfunM`.
  void wireDropTarget(const rt::ClipPtr& target);
  void wirePickup(const rt::ClipPtr& pickup);
  void wirePiece(const rt::ClipPtr& piece, int mechanism);
  bool pieceTaken(int mechanism, int k) const;

  // ---- level end ----
  void tweeningFunc();
  void finalTweeingFn33();
  void finish2ndLevel();
  // The exit clip's last stage: the shell's `options` hidden, and 400 ms later `endfnn`.
  void exitStep();
  void endfnn();
  LevelEnd levelEnd() const;

 protected:
  // The level's own effects of a pickup, after its taken flag is set and before it is added.
  virtual void pickupEffects(int /*n*/) {}
  // True while this object is the shell's current level (the end never moves another's shell).
  bool isCurrent() const;

 private:
  struct SlotState {
    int free = 0;
    int objectId = 0;
  };
  struct ObjectState {
    int id = 0;
    int refid = 0;
    int pressed = 0;
  };
  bool inSlots(int k) const { return k >= 1 && k <= kSlots; }
  bool inObjects(int id) const { return id >= 1 && id <= cfg_.objects; }
  CountedPickup* countedFor(int item);
  int& countOf(int mechanism);
  bool& fullOf(int mechanism);
  std::map<int, bool>& piecesOf(int mechanism);
  void setForward(bool enabled, double alpha = 1);
  void setBackward(bool enabled, double alpha = 1);
  void layoutPage(int page);
  void moveSlotTo(int k, double x, double y);
  void ignored(const std::string& why);
  // Hides `panel_stop_mc`, unless a run still holds it.
  void lowerPanelStop();

  LevelConfig cfg_;
  std::array<SlotState, kSlots + 1> slots_{};
  std::vector<ObjectState> objects_;
  int openPanel_ = 0;
  std::vector<std::weak_ptr<rt::Clip>> coverHolders_;  // the runs holding `panel_stop_mc`
};

}  // namespace framework
