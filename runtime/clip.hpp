#pragma once
// A clip: frames with labels and scripts, named children placed on frame spans, display state,
// listeners. Clips are held by shared ownership and never dangle.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/members.hpp"
#include "runtime/symbols.hpp"

namespace rt {

class Runtime;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using Handle = std::uint64_t;

// Who owns a delay or tween: the shell, or one level object. Dropping an owner cancels its work.
struct Owner {
  std::uint64_t id = 0;
  std::weak_ptr<Clip> object;
  bool dropped = false;  // the level object (or the document for the shell)
};
using OwnerPtr = std::shared_ptr<Owner>;

enum class EventType { MouseDown, MouseUp, Click, Over, Out, Move, KeyDown, Activate, Deactivate };
const char* eventName(EventType t);

struct Event {
  EventType type;
  ClipPtr target;         // innermost clip hit
  ClipPtr currentTarget;  // the clip whose listener runs
  double stageX = 0, stageY = 0;
  std::string key;  // KeyDown: "back", "escape", …
  bool defaultPrevented = false;
  void preventDefault() { defaultPrevented = true; }
};

// Listener identity: C++ functions do not compare, so a listener is named by who added it and
// what it serves. Adding the same key for the same event twice adds nothing.
struct ListenerKey {
  const void* who = nullptr;
  std::string what;
  ListenerKey() = default;
  ListenerKey(const char* w) : what(w) {}
  ListenerKey(std::string w) : what(std::move(w)) {}
  ListenerKey(const void* owner, std::string w) : who(owner), what(std::move(w)) {}
  bool operator==(const ListenerKey& o) const { return who == o.who && what == o.what; }
};

using Listener = std::function<void(Event&)>;

// Thrown by `child` lookups that the code needs: aborts the running handler and is reported.
class MissingChild : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Glow {
  std::uint32_t color = 0xFFFFFF;
  double alpha = 1, blurX = 5, blurY = 5, strength = 4;
  int quality = 4;
};

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  Clip() = default;
  virtual ~Clip() = default;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  // The class's constructor: runs once the frame-1 children exist, before any frame script.
  virtual void construct() {}
  // Members the console can read and set (`@name`).
  virtual void describe(MemberTable&) {}
  const MemberTable& members();

  // Identity and context
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const Symbol* symbol() const { return symbol_; }
  std::string className() const;
  Runtime& runtime() const { return *rt_; }
  const OwnerPtr& owner() const { return owner_; }
  std::string path() const;  // instance names from the document down, for messages

  // Tree
  ClipPtr parent() const { return parent_.lock(); }
  const std::vector<ClipPtr>& children() const { return children_; }
  ClipPtr find(std::string_view name) const;       // direct child, or nullptr
  ClipPtr findPath(std::string_view path) const;   // "a.b.c", or nullptr
  ClipPtr child(std::string_view path) const;      // throws MissingChild (reported)
  template <class T>
  std::shared_ptr<T> findAs(std::string_view path) const {
    return std::dynamic_pointer_cast<T>(findPath(path));
  }
  template <class T>
  std::shared_ptr<T> childAs(std::string_view path) const;
  ClipPtr self() { return shared_from_this(); }
  template <class T>
  std::shared_ptr<T> selfAs() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

  void addChild(const ClipPtr& c);
  void addChildAt(const ClipPtr& c, std::size_t index);
  void removeChild(const ClipPtr& c);
  void removeFromParent();
  void raiseChild(const ClipPtr& c);  // to the top of this clip's drawing order
  int childIndex(const Clip* c) const;
  bool onStage() const { return onStage_; }
  bool contains(const Clip* c) const;  // c is this clip or below it

  // Timeline
  int currentFrame() const { return frame_; }
  int totalFrames() const { return totalFrames_; }
  std::string currentLabel() const;  // the label of the current frame or the last one before it
  std::string frameLabel() const;    // the label of exactly the current frame, or ""
  int frameOf(std::string_view label) const;
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void nextFrame();
  void prevFrame();
  bool isPlaying() const { return playing_; }
  // Registers the script of a frame (once per frame; a second call replaces it).
  void frame(int n, std::function<void()> script);

  // Display
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1;
  bool visible = true;
  bool buttonMode = false;  // hand cursor
  bool mouseEnabled = true;
  bool mouseChildren = true;
  std::optional<Glow> glow;
  std::optional<Rect> clipRect;  // local coordinates; limits drawing and hit testing
  std::string text;              // text fields
  bool isTextField() const { return symbol_ && symbol_->isText; }

  Rect localBounds() const;  // own picture and every child, in own coordinates
  Rect boundsIn(const Clip* space) const;  // in the coordinates of an ancestor (nullptr: stage)
  Rect stageBounds() const { return boundsIn(nullptr); }
  double width() const { return localBounds().w * scaleX; }
  double height() const { return localBounds().h * scaleY; }
  void setWidth(double w);
  void setHeight(double h);
  bool hitTestObject(const Clip& other) const;
  bool visibleOnStage() const;  // this and every ancestor visible, and on stage
  // Maps a stage point into this clip's coordinates and back.
  void stageToLocal(double sx, double sy, double& lx, double& ly) const;
  void localToStage(double lx, double ly, double& sx, double& sy) const;

  // Listeners
  void on(EventType type, ListenerKey key, Listener fn);
  void off(EventType type, const ListenerKey& key);
  bool hasListener(EventType type, const ListenerKey& key) const;
  bool hasAnyListener() const;
  void clearListeners() { listeners_.clear(); }

  // Work owned by this clip's owner. The clip is kept alive until the delay has run.
  Handle after(double ms, std::function<void()> fn);

 private:
  friend class Runtime;
  struct ListenerEntry {
    EventType type;
    ListenerKey key;
    std::shared_ptr<Listener> fn;
  };

  void showFrame(int target);
  void runScript(int frame);
  void enterStage();  // joins the shown tree: children's scripts first, then its own
  void leaveStage();
  void placeChildrenFor(int oldFrame, int newFrame, std::vector<ClipPtr>& created);
  void reportBadFrame(std::string_view what) const;

  Runtime* rt_ = nullptr;
  const Symbol* symbol_ = nullptr;
  OwnerPtr owner_;
  std::string name_;
  std::weak_ptr<Clip> parent_;
  std::vector<ClipPtr> children_;
  int placement_ = -1;  // index into the parent symbol's placements, -1 when added by code
  int frame_ = 1;
  int totalFrames_ = 1;
  bool playing_ = false;
  bool onStage_ = false;
  bool entered_ = false;  // has been shown: frame scripts run on a frame change from now on
  std::map<int, std::function<void()>> scripts_;
  std::vector<ListenerEntry> listeners_;
  std::unique_ptr<MemberTable> members_;
};

template <class T>
std::shared_ptr<T> Clip::childAs(std::string_view path) const {
  auto c = std::dynamic_pointer_cast<T>(child(path));
  if (!c) throw MissingChild("child '" + std::string(path) + "' of " + this->path() + " has another class");
  return c;
}

}  // namespace rt
