#pragma once
// The runtime: one virtual clock and one ordered queue for every delay, timer, tween end and
// frame tick; the stage with the document; the class registry; input dispatch; tweens.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/clip.hpp"
#include "runtime/services.hpp"
#include "runtime/symbols.hpp"

namespace rt {

using Micros = std::int64_t;
using Factory = std::function<ClipPtr()>;

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, GlowAlpha, GlowBlurX, GlowBlurY, GlowStrength };
struct PropTarget {
  Prop prop;
  double to;
};

// Classes bound to symbols by class name.
class Registry {
 public:
  void add(std::string className, Factory f) { factories_[std::move(className)] = std::move(f); }
  // Binds class T, made with `args`, to `className`.
  template <class T, class... A>
  void bind(std::string className, A... args) {
    add(std::move(className), [=] { return std::make_shared<T>(args...); });
  }
  const Factory* find(const std::string& className) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory> factories_;
};

class Runtime {
 public:
  Runtime(std::shared_ptr<const Library> lib, std::shared_ptr<const Registry> reg, Services services);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const Library& library() const { return *lib_; }
  Services& services() { return services_; }
  double fps() const { return lib_->fps(); }

  // Creation. The symbol's class (if any) comes from the registry; children are built depth
  // first, then `construct` runs. The clip is not shown until added to a shown parent.
  ClipPtr create(std::string_view symbolName, OwnerPtr owner = nullptr);
  ClipPtr createByClass(std::string_view className, OwnerPtr owner = nullptr);  // nullptr: unknown
  // A clip of no symbol of the library: one empty frame, no children, no class.
  ClipPtr createEmpty(OwnerPtr owner = nullptr);
  // Makes the document from the library's document symbol and shows it on the stage.
  ClipPtr startDocument();
  const ClipPtr& stage() const { return stage_; }
  ClipPtr document() const { return document_; }

  // Owners
  const OwnerPtr& shellOwner() const { return shellOwner_; }
  OwnerPtr newOwner();
  void dropOwner(const OwnerPtr& owner);  // cancels every delay, timer and tween it owns

  // Clock and queue
  Micros now() const { return now_; }
  double nowMs() const { return static_cast<double>(now_) / 1000.0; }
  Handle setTimeout(const OwnerPtr& owner, double ms, std::function<void()> fn);
  Handle setInterval(const OwnerPtr& owner, double ms, std::function<void()> fn);
  void clear(Handle h);  // unknown, finished or 0: nothing
  bool pending(Handle h) const;
  // Runs everything due up to now + us, in (due time, scheduling order), then sets the clock.
  void advance(Micros us);
  void runDue();  // everything due now, without moving the clock
  Micros nextDue() const;  // due time of the next entry (a frame tick is always queued)
  // The due time of the next work that can change the picture: frame ticks count only while a
  // clip plays, a frame listener waits or a tween moves something in sight; the steps of a pulse
  // out of sight do not count. A window sleeps until then; the work it skipped still runs, in
  // order, when the clock is advanced past it.
  Micros nextShownDue() const;
  // Visible, on the stage and not wholly outside the stage's rectangle.
  bool inSight(const Clip& c) const;
  Micros nextTickDue() const { return nextTick_; }
  std::uint64_t ticks() const { return tickCount_; }

  // Enter-frame listeners, run after the playing clips advanced, in the order added.
  void onEnterFrame(ListenerKey key, std::function<void()> fn, OwnerPtr owner = nullptr);
  void offEnterFrame(const ListenerKey& key);

  // Tweens: quadratic ease-out, exact landing, later move wins per property.
  Handle tween(const ClipPtr& clip, double seconds, std::vector<PropTarget> targets,
               std::function<void()> done = {});
  // There and back: to `targets` in `seconds`, pause, back to where it started, pause, again.
  Handle pulse(const ClipPtr& clip, double seconds, double pauseSeconds, std::vector<PropTarget> targets);
  void stopTween(Handle h);
  void stopTweensOf(const Clip* clip);
  bool tweening(const Clip* clip) const;

  // Input, in stage coordinates. Due work is drained before each event.
  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  double pointerX() const { return px_; }
  double pointerY() const { return py_; }
  ClipPtr hitTest(double x, double y) const;
  ClipPtr overClip() const { return over_.lock(); }
  // While a clip is dragged, the pointer's moves and its release go to that clip (then its
  // ancestors and the stage) wherever the pointer is; over and out still follow the hit test.
  void startDrag(const ClipPtr& clip);
  void stopDrag();
  ClipPtr dragging() const { return drag_.lock(); }
  // Application events, to the stage's listeners. Returns true when the default was suppressed.
  bool keyDown(const std::string& key);
  void activate();
  void deactivate();

  // Trace and errors. An error is also traced; the console reports errors in strict mode.
  void trace(std::string line);
  std::vector<std::string> takeTrace();
  void error(std::string message);
  std::vector<std::string> takeErrors();
  bool hasErrors() const { return !errors_.empty(); }
  // Runs fn, turning an exception into a reported error; false when it threw.
  bool guarded(const std::string& where, const std::function<void()>& fn) {
    return guard([&] { return where; }, fn);
  }
  // As `guarded`, with the place named only when something went wrong.
  template <class Where, class Fn>
  bool guard(Where&& where, Fn&& fn) {
    try {
      fn();
      return true;
    } catch (const MissingChild& e) {
      error(std::string(e.what()) + " [" + where() + "]");
    } catch (const std::exception& e) {
      error(where() + ": " + e.what());
    } catch (...) {
      error(where() + ": unknown exception");
    }
    return false;
  }
  // True when something on screen may have changed: game code ran (a timer, a frame script or
  // listener, an event's listener, a tween's completion) or a tween moved a clip in sight.
  // Whatever draws clears it; it may also set it (a window shown again).
  bool dirty = true;

 private:
  friend class Clip;
  enum class Kind { Timeout, Interval, TweenEnd, Tick, PulseHalf };
  struct Task {
    Handle handle;
    Kind kind;
    Micros period = 0;
    OwnerPtr owner;
    std::function<void()> fn;
    Handle pulse = 0;  // a step of this pulse
  };
  struct TweenState;

  ClipPtr build(const Symbol& sym, const OwnerPtr& owner, const Placement* place = nullptr, Clip* parent = nullptr);
  Handle schedule(Kind kind, const OwnerPtr& owner, Micros due, Micros period, std::function<void()> fn);
  void runTask(std::pair<Micros, std::uint64_t> key);
  void frameTick();
  void updateTweens();
  void finishTween(Handle h);
  void applyProp(Clip& c, Prop p, double v) const;
  // In sight now, or where its tween ends (for a pulse, at either end). A move between two
  // places out of sight stays out of sight: the props ease monotonically, and the bounds follow.
  bool tweenInSight(const TweenState& st) const;
  bool inSightWith(Clip& c, const std::vector<PropTarget>& at) const;
  void markPulseStep(Handle task, Handle pulse);
  double readProp(const Clip& c, Prop p) const;
  void dispatch(EventType type, const ClipPtr& target, double x, double y);
  void updateOver();
  void collectPlaying(const ClipPtr& c, std::vector<ClipPtr>& out) const;

  std::shared_ptr<const Library> lib_;
  std::shared_ptr<const Registry> reg_;
  Services services_;
  ClipPtr stage_;
  ClipPtr document_;
  OwnerPtr shellOwner_;
  std::uint64_t nextOwner_ = 1;

  Micros now_ = 0;
  std::uint64_t seq_ = 0;
  Handle nextHandle_ = 1;
  std::map<std::pair<Micros, std::uint64_t>, Task> queue_;
  std::unordered_map<Handle, std::pair<Micros, std::uint64_t>> byHandle_;
  Micros nextTick_ = 0;
  std::uint64_t tickCount_ = 0;

  struct EnterFrame {
    ListenerKey key;
    OwnerPtr owner;
    std::shared_ptr<std::function<void()>> fn;
  };
  std::vector<EnterFrame> enterFrame_;

  std::map<Handle, std::shared_ptr<TweenState>> tweens_;

  double px_ = -1, py_ = -1;
  std::weak_ptr<Clip> over_;
  std::weak_ptr<Clip> pressed_;
  std::weak_ptr<Clip> drag_;

  std::vector<std::string> trace_;
  std::vector<std::string> errors_;
};

}  // namespace rt
