/*
 * Drives a tree of clips on a virtual clock that only advance moves. Delays, intervals and tween
 * ends wait in queue_, while the frame tick is kept apart in nextTick_ and merged in by runDue.
 * byHandle_ maps a handle to its queue entry, so the two must change together. A tween lives in
 * tweens_ and has its end task in the queue: frame ticks make the steps between, and the end task
 * sets the final values. Pointer calls first run the work that is due, then hit-test the tree and
 * send events up the parent chain.
 */
#include "runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace rt {

const Factory* Registry::find(const std::string& className) const {
  auto it = factories_.find(className);
  return it == factories_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::names() const {
  std::vector<std::string> out;
  for (const auto& [n, f] : factories_) out.push_back(n);
  return out;
}

// One running tween or pulse. A channel moves one property from its value at the start to its
// target; with no channels there is nothing to step, as during the pause of a pulse. endTask is
// the queued task that moves this state on, so removing a tween early means removing that task
// too.
struct Runtime::TweenState {
  struct Channel {
    Prop prop;
    double from, to;
  };
  ClipPtr clip;
  std::vector<Channel> channels;
  Micros start = 0, duration = 0;
  std::function<void()> done;
  OwnerPtr owner;
  Handle endTask = 0;
  // Pulses: `targets` are the far ends, `home` the values they return to.
  bool pulse = false;
  // Tells which leg is running or, during the pause, which comes next: true heads for targets,
  // false for home.
  bool outward = true;
  Micros pause = 0;
  std::vector<PropTarget> targets;
  std::vector<PropTarget> home;
};

namespace {
// Rounds to whole microseconds: 41.6667 ms gives 41667. Zero and negative input give 0. The cap at
// 1e15 keeps the cast defined for huge or infinite input and leaves room to add the result to the
// clock.
Micros toMicros(double ms) {
  if (!(ms > 0)) return 0;  // also NaN
  double us = std::round(ms * 1000.0);
  return us > 1e15 ? static_cast<Micros>(1e15) : static_cast<Micros>(us);
}
// Takes t from 0 to 1, fast at first and then slowing: t = 0.5 already gives 0.75.
double easeOutQuad(double t) { return t * (2 - t); }
}  // namespace

Runtime::Runtime(std::shared_ptr<const Library> lib, std::shared_ptr<const Registry> reg, Services services)
    : lib_(std::move(lib)), reg_(std::move(reg)), services_(std::move(services)) {
  // The stage does not go through build and has no parent, so the flags of a shown clip are set by
  // hand.
  stage_ = std::make_shared<Clip>();
  stage_->rt_ = this;
  stage_->onStage_ = true;
  stage_->entered_ = true;
  stage_->name_ = "stage";
  shellOwner_ = std::make_shared<Owner>();
  shellOwner_->id = nextOwner_++;
  nextTick_ = toMicros(1000.0 / fps());
}

Runtime::~Runtime() {
  // Break cycles held by pending work (delays capture clips, clips hold scripts).
  queue_.clear();
  tweens_.clear();
  enterFrame_.clear();
}

// Works in a fixed order: the symbol's values, the placement's, the parent link, the children, and
// construct last, so that construct finds all of these in place. The clip keeps a pointer to sym,
// which must outlive it. The result is never null.
ClipPtr Runtime::build(const Symbol& sym, const OwnerPtr& owner, const Placement* place, Clip* parent) {
  ClipPtr c;
  if (!sym.className.empty()) {
    if (const Factory* f = reg_->find(sym.className)) c = (*f)();
    // A missing factory, or one that returns null, is reported and a plain Clip stands in, so the
    // rest of the tree is still built.
    if (!c) error("unknown class '" + sym.className + "' of symbol '" + sym.name + "'");
  }
  if (!c) c = std::make_shared<Clip>();
  c->rt_ = this;
  c->symbol_ = &sym;
  c->owner_ = owner ? owner : shellOwner_;
  c->totalFrames_ = sym.frames;
  c->playing_ = sym.plays;
  c->buttonMode = sym.handCursor;
  c->mouseChildren = sym.mouseChildren;
  c->clipRect = sym.clipRect;
  if (sym.isText) c->text = sym.text.text;
  if (place) {
    c->name_ = place->name;
    c->x = place->x;
    c->y = place->y;
    c->scaleX = place->scaleX;
    c->scaleY = place->scaleY;
    c->alpha = place->alpha;
    c->visible = place->visible;
  }
  if (parent) c->parent_ = parent->weak_from_this();
  std::vector<ClipPtr> created;
  c->placeChildrenFor(0, 1, created);
  guarded("constructor of " + (sym.className.empty() ? sym.name : sym.className), [&] { c->construct(); });
  return c;
}

ClipPtr Runtime::create(std::string_view symbolName, OwnerPtr owner) {
  const Symbol* s = lib_->find(symbolName);
  if (!s) {
    error("unknown symbol '" + std::string(symbolName) + "'");
    return nullptr;
  }
  return build(*s, owner);
}

ClipPtr Runtime::createByClass(std::string_view className, OwnerPtr owner) {
  const Symbol* s = lib_->findClass(className);
  if (!s) {
    error("unknown class '" + std::string(className) + "'");
    return nullptr;
  }
  return build(*s, owner);
}

ClipPtr Runtime::createEmpty(OwnerPtr owner) {
  // Static because the clip keeps a pointer to its symbol.
  static const Symbol empty;
  return build(empty, owner);
}

ClipPtr Runtime::startDocument() {
  // A repeated call returns the same document; after a failed one it tries again.
  if (document_) return document_;
  document_ = create(lib_->documentSymbol(), shellOwner_);
  if (!document_) return nullptr;
  shellOwner_->object = document_;
  stage_->addChild(document_);
  return document_;
}

OwnerPtr Runtime::newOwner() {
  auto o = std::make_shared<Owner>();
  o->id = nextOwner_++;
  return o;
}

// The mark comes before the removal: from then on schedule, tween and onEnterFrame refuse this
// owner. The shell owner cannot be dropped, since work without an owner falls to it.
void Runtime::dropOwner(const OwnerPtr& owner) {
  if (!owner || owner == shellOwner_) return;
  owner->dropped = true;
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (it->second.owner == owner) {
      byHandle_.erase(it->second.handle);
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    // The tween's end task was queued under the same owner, so the loop above has already removed
    // it.
    if (it->second->owner == owner) it = tweens_.erase(it);
    else ++it;
  }
  enterFrame_.erase(std::remove_if(enterFrame_.begin(), enterFrame_.end(),
                                   [&](const EnterFrame& e) { return e.owner == owner; }),
                    enterFrame_.end());
}

// The handle is new even if nothing was queued; for a dropped owner pending is then false and
// clear does nothing. seq_ makes each key unique and keeps tasks with the same due time in
// scheduling order.
Handle Runtime::schedule(Kind kind, const OwnerPtr& owner, Micros due, Micros period, std::function<void()> fn) {
  Handle h = nextHandle_++;
  OwnerPtr o = owner ? owner : shellOwner_;
  if (o->dropped) return h;  // an abandoned level schedules nothing
  auto key = std::make_pair(due, seq_++);
  queue_[key] = Task{h, kind, period, o, std::move(fn)};
  byHandle_[h] = key;
  return h;
}

Handle Runtime::setTimeout(const OwnerPtr& owner, double ms, std::function<void()> fn) {
  return schedule(Kind::Timeout, owner, now_ + toMicros(ms), 0, std::move(fn));
}

// The first run comes one period from now, not at once. A period of 0.2 ms is raised to 1000
// microseconds.
Handle Runtime::setInterval(const OwnerPtr& owner, double ms, std::function<void()> fn) {
  Micros period = std::max<Micros>(toMicros(ms), 1000);  // a 0 ms timer would never let time pass
  return schedule(Kind::Interval, owner, now_ + period, period, std::move(fn));
}

void Runtime::clear(Handle h) {
  auto it = byHandle_.find(h);
  if (it == byHandle_.end()) return;
  queue_.erase(it->second);
  byHandle_.erase(it);
}

bool Runtime::pending(Handle h) const { return byHandle_.count(h) != 0; }

Micros Runtime::nextDue() const {
  Micros d = nextTick_;
  if (!queue_.empty()) d = std::min(d, queue_.begin()->first.first);
  return d;
}

bool Runtime::inSight(const Clip& c) const {
  if (!c.visibleOnStage()) return false;
  Rect b = c.stageBounds();
  if (c.glow) {
    // A glow reaches past the picture by its blur.
    double gx = std::abs(c.glow->blurX), gy = std::abs(c.glow->blurY);
    b = {b.x - gx, b.y - gy, b.w + 2 * gx, b.h + 2 * gy};
  }
  // Touching an edge is not enough: bounds from x = -50 with width 50 end at 0 and are out of
  // sight. A blurX of 8 makes that -58 with width 66, which ends at 8 and so reaches the stage.
  return b.x < lib_->stageWidth() && b.y < lib_->stageHeight() && b.x + b.w > 0 && b.y + b.h > 0;
}

// Given one entry per property, writes the values into the clip, measures it and puts the old ones
// back. The clip really changes for a moment, so no callback may run in between.
bool Runtime::inSightWith(Clip& c, const std::vector<PropTarget>& at) const {
  // Only the props that move the picture; glow and alpha are drawn where the clip already is.
  std::vector<PropTarget> saved;
  for (const auto& t : at)
    if (t.prop == Prop::X || t.prop == Prop::Y || t.prop == Prop::ScaleX || t.prop == Prop::ScaleY) {
      saved.push_back({t.prop, readProp(c, t.prop)});
      applyProp(c, t.prop, t.to);
    }
  bool seen = inSight(c);
  for (const auto& t : saved) applyProp(c, t.prop, t.to);
  return seen;
}

bool Runtime::tweenInSight(const TweenState& st) const {
  if (!st.clip->visibleOnStage()) return false;
  if (inSight(*st.clip)) return true;
  if (st.pulse) return inSightWith(*st.clip, st.targets) || inSightWith(*st.clip, st.home);
  std::vector<PropTarget> ends;
  for (const auto& c : st.channels) ends.push_back({c.prop, c.to});
  return inSightWith(*st.clip, ends);
}

void Runtime::markPulseStep(Handle task, Handle pulse) {
  // The task may not be queued, because schedule returns a handle even for a dropped owner.
  auto it = byHandle_.find(task);
  if (it != byHandle_.end()) queue_[it->second].pulse = pulse;
}

Micros Runtime::nextShownDue() const {
  bool tickShows = !enterFrame_.empty();
  if (!tickShows) {
    std::vector<ClipPtr> playing;
    collectPlaying(stage_, playing);
    tickShows = !playing.empty();
  }
  if (!tickShows)
    tickShows = std::any_of(tweens_.begin(), tweens_.end(),
                            [&](const auto& t) { return !t.second->channels.empty() && tweenInSight(*t.second); });
  // Without a tick that shows, the largest value means that nothing is due; an earlier queued task
  // still wins below.
  Micros d = tickShows ? nextTick_ : std::numeric_limits<Micros>::max();
  for (const auto& [key, task] : queue_) {
    // The queue is sorted by due time, so nothing from here on can come before d.
    if (key.first >= d) break;
    if (task.pulse) {
      auto t = tweens_.find(task.pulse);
      if (t != tweens_.end() && !tweenInSight(*t->second)) continue;
    }
    return key.first;
  }
  return d;
}

// The key is a copy because its queue entry is erased here, and it must name a queued task. The
// task leaves the queue before its function runs, so a timeout is no longer pending inside its own
// callback.
void Runtime::runTask(std::pair<Micros, std::uint64_t> key) {
  auto it = queue_.find(key);
  Task task = std::move(it->second);
  queue_.erase(it);
  byHandle_.erase(task.handle);
  if (task.kind == Kind::Interval) {
    // Keeps its rhythm: the next run is one period after this one was due, same handle.
    auto next = std::make_pair(key.first + task.period, seq_++);
    // Queued before the callback runs, so that an interval can clear its own handle from inside
    // it.
    queue_[next] = Task{task.handle, task.kind, task.period, task.owner, task.fn};
    byHandle_[task.handle] = next;
  }
  // Tween tasks are left out: finishTween sets dirty itself, when a change shows or a completion
  // runs.
  if (task.kind == Kind::Timeout || task.kind == Kind::Interval) dirty = true;  // game code runs
  if (task.fn) guard([] { return std::string("timer"); }, task.fn);
}

void Runtime::runDue() {
  // Work that keeps scheduling 0 ms work for itself would never let time pass.
  for (int guard = 0;; ++guard) {
    if (guard == 1000000) {
      error("more than a million tasks at " + formatNumber(nowMs()) + " ms: dropping the rest due now");
      for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now_;) {
        byHandle_.erase(it->second.handle);
        it = queue_.erase(it);
      }
    }
    // On a tie the tick goes first: with a tick and a tween end both due at 250000, the tick makes
    // the last step and the end task then sets the exact values.
    bool tickFirst = nextTick_ <= now_ && (queue_.empty() || nextTick_ <= queue_.begin()->first.first);
    if (tickFirst) {
      frameTick();
      continue;
    }
    if (queue_.empty() || queue_.begin()->first.first > now_) break;
    runTask(queue_.begin()->first);
  }
}

// Goes from one due time to the next instead of jumping, so that callbacks see the clock at their
// own due time, and work they schedule within the span still runs in this call. From 0, with a 100
// ms interval just set, advance(250000) runs it at 100000 and 200000 and leaves the clock at
// 250000. A negative step counts as 0.
void Runtime::advance(Micros us) {
  Micros target = now_ + std::max<Micros>(us, 0);
  for (;;) {
    Micros due = nextDue();
    if (due > target) break;
    now_ = std::max(now_, due);
    runDue();
  }
  now_ = target;
  runDue();
}

// Lists parents before their children, which is the order frameTick advances them in. A clip of
// one frame has nothing to advance to.
void Runtime::collectPlaying(const ClipPtr& c, std::vector<ClipPtr>& out) const {
  if (c->playing_ && c->totalFrames_ > 1) out.push_back(c);
  for (const auto& k : c->children_) collectPlaying(k, out);
}

void Runtime::frameTick() {
  ++tickCount_;
  // Computed from the tick count so that rounding does not add up: at 24 fps the ticks fall at
  // 41667, 83333 and 125000, where adding 41667 three times would give 125001.
  nextTick_ = toMicros(static_cast<double>(tickCount_ + 1) * 1000.0 / fps());
  // Tweens step first, so frame scripts and listeners read the positions of this tick.
  updateTweens();
  std::vector<ClipPtr> playing;
  collectPlaying(stage_, playing);
  if (!playing.empty() || !enterFrame_.empty()) dirty = true;  // frame scripts and listeners run
  for (auto& c : playing) {
    // An earlier clip's script may have removed or stopped this one since the list was made.
    if (!c->onStage_ || !c->playing_) continue;
    // After the last frame comes the first: with 5 frames, 5 goes to 1.
    int next = c->frame_ >= c->totalFrames_ ? 1 : c->frame_ + 1;
    guard([&] { return c->path() + " advancing"; }, [&] { c->showFrame(next); });
  }
  // A copy, because listeners may add or remove others during the walk. One added now waits for
  // the next tick, and one removed meanwhile is skipped by the check on its function pointer.
  auto listeners = enterFrame_;
  for (auto& l : listeners) {
    bool still = std::any_of(enterFrame_.begin(), enterFrame_.end(), [&](const EnterFrame& e) { return e.fn == l.fn; });
    if (still) guard([&] { return "enter frame " + l.key.what; }, *l.fn);
  }
}

void Runtime::onEnterFrame(ListenerKey key, std::function<void()> fn, OwnerPtr owner) {
  // A key that is already listed keeps its first function; the new one is discarded.
  for (const auto& e : enterFrame_)
    if (e.key == key) return;
  OwnerPtr o = owner ? owner : shellOwner_;
  if (o->dropped) return;
  enterFrame_.push_back({std::move(key), o, std::make_shared<std::function<void()>>(std::move(fn))});
}

void Runtime::offEnterFrame(const ListenerKey& key) {
  enterFrame_.erase(std::remove_if(enterFrame_.begin(), enterFrame_.end(), [&](const EnterFrame& e) { return e.key == key; }),
                    enterFrame_.end());
}

// ---- tweens ----

double Runtime::readProp(const Clip& c, Prop p) const {
  switch (p) {
    case Prop::X: return c.x;
    case Prop::Y: return c.y;
    case Prop::ScaleX: return c.scaleX;
    case Prop::ScaleY: return c.scaleY;
    case Prop::Alpha: return c.alpha;
    case Prop::GlowAlpha: return c.glow ? c.glow->alpha : 0;
    case Prop::GlowBlurX: return c.glow ? c.glow->blurX : 0;
    case Prop::GlowBlurY: return c.glow ? c.glow->blurY : 0;
    case Prop::GlowStrength: return c.glow ? c.glow->strength : 0;
  }
  return 0;
}

void Runtime::applyProp(Clip& c, Prop p, double v) const {
  switch (p) {
    case Prop::X: c.x = v; return;
    case Prop::Y: c.y = v; return;
    case Prop::ScaleX: c.scaleX = v; return;
    case Prop::ScaleY: c.scaleY = v; return;
    case Prop::Alpha: c.alpha = v; return;
    default: break;
  }
  // A glow property needs a glow to be written to. readProp gives 0 while there is none, so a
  // tween of such a property starts from 0.
  if (!c.glow) c.glow = Glow{0xFFFFFF, 0, 0, 0, 0, 1};
  switch (p) {
    case Prop::GlowAlpha: c.glow->alpha = v; break;
    case Prop::GlowBlurX: c.glow->blurX = v; break;
    case Prop::GlowBlurY: c.glow->blurY = v; break;
    case Prop::GlowStrength: c.glow->strength = v; break;
    default: break;
  }
}

// Starts from the present values, so a move that replaces another goes on from where the clip is.
// Nothing has moved on return, even for 0 seconds: the change comes with a tick or the end task.
Handle Runtime::tween(const ClipPtr& clip, double seconds, std::vector<PropTarget> targets, std::function<void()> done) {
  if (!clip) return 0;
  // The later move wins: running tweens of the same properties of this clip give them up.
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    auto& t = *it->second;
    if (t.clip == clip) {
      auto shared = [&](Prop p) {
        return std::any_of(targets.begin(), targets.end(), [&](const PropTarget& q) { return q.prop == p; });
      };
      // One shared property stops the whole pulse, because its legs are rebuilt from targets and
      // home. Its channels would not do for this test, as they are empty during the pause.
      bool stop = t.pulse && std::any_of(t.targets.begin(), t.targets.end(), [&](const PropTarget& q) { return shared(q.prop); });
      if (!t.pulse) {
        auto& ch = t.channels;
        // A plain tween loses only the shared properties: one moving X and Alpha keeps Alpha when
        // the new one takes X. With no channel left it is removed, and its done is not called.
        ch.erase(std::remove_if(ch.begin(), ch.end(), [&](const TweenState::Channel& c) { return shared(c.prop); }), ch.end());
        stop = ch.empty();
      }
      if (stop) {
        clear(t.endTask);
        it = tweens_.erase(it);
        continue;
      }
    }
    ++it;
  }
  auto st = std::make_shared<TweenState>();
  st->clip = clip;
  st->owner = clip->owner();
  st->start = now_;
  st->duration = toMicros(seconds * 1000.0);
  st->done = std::move(done);
  for (const auto& t : targets) st->channels.push_back({t.prop, readProp(*clip, t.prop), t.to});
  Handle h = nextHandle_++;
  // For a dropped owner the handle names no tween and the clip stays as it is.
  if (st->owner && st->owner->dropped) return h;
  st->endTask = schedule(Kind::TweenEnd, st->owner, now_ + st->duration, 0, [this, h] { finishTween(h); });
  tweens_[h] = st;
  if (tweenInSight(*st)) dirty = true;
  return h;
}

void Runtime::finishTween(Handle h) {
  auto it = tweens_.find(h);
  if (it == tweens_.end()) return;
  auto st = it->second;
  // Sight is checked before and after landing, so a clip that leaves the stage with this last step
  // is redrawn too.
  bool seen = inSight(*st->clip);
  for (const auto& c : st->channels) applyProp(*st->clip, c.prop, c.to);
  if (seen || inSight(*st->clip)) dirty = true;
  if (st->pulse) {
    // Pause, then the other half, same handle.
    st->outward = !st->outward;
    st->endTask = schedule(Kind::PulseHalf, st->owner, now_ + st->pause, 0, [this, h] {
      auto it2 = tweens_.find(h);
      if (it2 == tweens_.end()) return;
      auto s = it2->second;
      if (!s->clip->onStage()) {  // its clip is gone
        tweens_.erase(it2);
        return;
      }
      const auto& goal = s->outward ? s->targets : s->home;
      s->channels.clear();
      for (const auto& t : goal) s->channels.push_back({t.prop, readProp(*s->clip, t.prop), t.to});
      s->start = now_;
      s->endTask = schedule(Kind::TweenEnd, s->owner, now_ + s->duration, 0, [this, h] { finishTween(h); });
      markPulseStep(s->endTask, h);
    });
    markPulseStep(st->endTask, h);
    // The pause is not a tween step: hold channels still until the next half starts.
    st->channels.clear();
    return;
  }
  // Erased before done runs, so that the completion finds this tween over and may start another on
  // the same clip. The local st keeps the state alive until then.
  tweens_.erase(it);
  if (st->done) {
    dirty = true;
    guarded("tween completion", st->done);
  }
}

Handle Runtime::pulse(const ClipPtr& clip, double seconds, double pauseSeconds, std::vector<PropTarget> targets) {
  if (!clip) return 0;
  Handle h = tween(clip, seconds, targets);
  auto it = tweens_.find(h);
  // There is no tween under this handle if the clip's owner was dropped.
  if (it == tweens_.end()) return h;
  auto& st = *it->second;
  st.pulse = true;
  st.pause = toMicros(pauseSeconds * 1000.0);
  st.targets = targets;
  // tween has not moved the clip yet, so these are still the starting values.
  for (const auto& t : targets) st.home.push_back({t.prop, readProp(*clip, t.prop)});
  markPulseStep(st.endTask, h);
  return h;
}

// Leaves the clip where the last step put it and does not call done.
void Runtime::stopTween(Handle h) {
  auto it = tweens_.find(h);
  if (it == tweens_.end()) return;
  clear(it->second->endTask);
  tweens_.erase(it);
}

void Runtime::stopTweensOf(const Clip* clip) {
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    if (it->second->clip.get() == clip) {
      clear(it->second->endTask);
      it = tweens_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Runtime::tweening(const Clip* clip) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t.second->clip.get() == clip; });
}

void Runtime::updateTweens() {
  for (auto& [h, st] : tweens_) {
    // A pulse in its pause has nothing to step. A zero duration would divide by zero below, so the
    // end task alone handles it.
    if (st->channels.empty() || st->duration <= 0) continue;
    // What moves out of sight changes no picture: a pulse on a panel parked off the stage would
    // otherwise redraw every frame.
    if (!dirty && tweenInSight(*st)) dirty = true;
    double t = static_cast<double>(now_ - st->start) / static_cast<double>(st->duration);
    t = std::clamp(t, 0.0, 1.0);
    double e = easeOutQuad(t);
    // Halfway in time from 100 to 200, e is 0.75 and the value 175. Counting from the fixed start,
    // not the last step, keeps errors from adding up.
    for (const auto& c : st->channels) applyProp(*st->clip, c.prop, c.from + (c.to - c.from) * e);
    if (!dirty && inSight(*st->clip)) dirty = true;
  }
}

// ---- input ----

namespace {
// Finds the deepest clip at a point given in c's own coordinates. Children are tried from last to
// first, so the later one wins where two overlap, and c's own shape counts only when they all
// miss.
ClipPtr hitIn(const ClipPtr& c, double lx, double ly) {
  if (!c->visible) return nullptr;
  if (c->clipRect && !c->clipRect->contains(lx, ly)) return nullptr;
  const auto& kids = c->children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const ClipPtr& k = *it;
    if (k->scaleX == 0 || k->scaleY == 0) continue;
    // Undoes the child's offset and scale: lx = 150 with x = 100 and scaleX = 2 becomes 25. A zero
    // scale is skipped above because it cannot be divided by.
    ClipPtr r = hitIn(k, (lx - k->x) / k->scaleX, (ly - k->y) / k->scaleY);
    if (r) {
      // With mouseChildren off, this clip answers for its children. If it is not mouseEnabled
      // either, the result is null and the caller goes on to the next sibling.
      if (c->mouseChildren) return r;
      return c->mouseEnabled ? c : nullptr;
    }
  }
  const Symbol* s = c->symbol();
  if (!s || !c->mouseEnabled) return nullptr;
  const Shape& sh = s->shapeAt(c->currentFrame());
  if (sh.kind == ShapeKind::None && !s->isText) return nullptr;
  const Rect& b = sh.box;
  if (!b.contains(lx, ly)) return nullptr;
  if (sh.kind == ShapeKind::Ellipse) {
    // Scales the ellipse to a unit circle: in a box of 100 by 50 at 0, 0 the point 90, 45 gives
    // 0.8 and 0.8, whose squares add up to 1.28, a miss although the box contains it.
    double rx = b.w / 2, ry = b.h / 2;
    double dx = (lx - b.x - rx) / rx, dy = (ly - b.y - ry) / ry;
    if (dx * dx + dy * dy > 1) return nullptr;
  }
  return c;
}
}  // namespace

ClipPtr Runtime::hitTest(double x, double y) const {
  if (x < 0 || y < 0 || x >= lib_->stageWidth() || y >= lib_->stageHeight()) return nullptr;
  ClipPtr r = hitIn(stage_, x, y);
  return r == stage_ ? nullptr : r;
}

void Runtime::dispatch(EventType type, const ClipPtr& target, double x, double y) {
  // The chain is fixed before any listener runs, so a listener that moves or removes a clip does
  // not change the route, and the pointers held here keep the clips alive.
  std::vector<ClipPtr> chain;
  for (ClipPtr c = target; c; c = c->parent()) chain.push_back(c);
  if (chain.empty() || chain.back() != stage_) chain.push_back(stage_);  // the stage hears every event last
  Event ev{type, target ? target : stage_, nullptr, x, y, {}, false};
  for (auto& c : chain) {
    std::vector<std::shared_ptr<Listener>> fns;
    for (const auto& l : c->listeners_)
      if (l.type == type) fns.push_back(l.fn);
    for (auto& fn : fns) {
      // A listener removed by an earlier one in this dispatch no longer hears it.
      bool still = std::any_of(c->listeners_.begin(), c->listeners_.end(), [&](const auto& l) { return l.fn == fn; });
      if (!still) continue;
      ev.currentTarget = c;
      dirty = true;
      guard([&] { return std::string(eventName(type)) + " on " + c->path(); }, [&] { (*fn)(ev); });
    }
  }
}

void Runtime::updateOver() {
  ClipPtr now = hitTest(px_, py_);
  ClipPtr old = over_.lock();
  if (now == old) return;
  // Stored before the events go out, so that a listener that leads to another check compares with
  // the new clip.
  over_ = now;
  if (old && old->onStage()) dispatch(EventType::Out, old, px_, py_);
  if (now) dispatch(EventType::Over, now, px_, py_);
}

void Runtime::pointerMove(double x, double y) {
  runDue();
  px_ = x;
  py_ = y;
  if (auto d = drag_.lock()) {
    double lx = x, ly = y;
    if (auto p = d->parent()) p->stageToLocal(x, y, lx, ly);
    // The clip's origin goes to the pointer, in the parent's coordinates; no offset from the point
    // of grabbing is kept.
    d->x = lx;
    d->y = ly;
    dirty = true;
  }
  // A dragged clip hears the moves and the release wherever the pointer is: off its own picture,
  // under a clip drawn above it or off the stage, the drag would otherwise never end.
  ClipPtr held = drag_.lock();
  dispatch(EventType::Move, held ? held : hitTest(x, y), x, y);
  updateOver();
}

void Runtime::pointerDown(double x, double y) {
  runDue();
  px_ = x;
  py_ = y;
  // A press without a move before it still sends Over ahead of MouseDown. Those listeners may
  // change the tree, so the hit test comes after them.
  updateOver();
  ClipPtr t = hitTest(x, y);
  pressed_ = t;
  dispatch(EventType::MouseDown, t, x, y);
  dirty = true;
}

void Runtime::pointerUp(double x, double y) {
  runDue();
  px_ = x;
  py_ = y;
  ClipPtr t = hitTest(x, y);
  ClipPtr p = pressed_.lock();
  // Forgotten before the events go out, so one press leads to at most one click.
  pressed_.reset();
  ClipPtr held = drag_.lock();
  dispatch(EventType::MouseUp, held ? held : t, x, y);
  // A click needs press and release to hit the same clip. Both go by the hit test, even when a
  // dragged clip received the MouseUp. The release does not end the drag; stopDrag does.
  if (t && t == p) dispatch(EventType::Click, t, x, y);
  updateOver();
  dirty = true;
}

void Runtime::startDrag(const ClipPtr& clip) {
  drag_ = clip;
  if (clip) {
    double lx = px_, ly = py_;
    if (auto p = clip->parent()) p->stageToLocal(px_, py_, lx, ly);
    clip->x = lx;
    clip->y = ly;
    dirty = true;
  }
}

void Runtime::stopDrag() { drag_.reset(); }

bool Runtime::keyDown(const std::string& key) {
  runDue();
  // The same Event goes to the listeners in turn, so a default prevented by one of them shows in
  // the return value.
  Event ev{EventType::KeyDown, stage_, nullptr, px_, py_, key, false};
  std::vector<std::shared_ptr<Listener>> fns;
  for (const auto& l : stage_->listeners_)
    if (l.type == EventType::KeyDown) fns.push_back(l.fn);
  for (auto& fn : fns) {
    ev.currentTarget = stage_;
    dirty = true;
    guarded("keyDown " + key, [&] { (*fn)(ev); });
  }
  return ev.defaultPrevented;
}

void Runtime::activate() {
  runDue();
  dispatch(EventType::Activate, stage_, px_, py_);
}

void Runtime::deactivate() {
  runDue();
  dispatch(EventType::Deactivate, stage_, px_, py_);
}

// ---- trace and errors ----

void Runtime::trace(std::string line) {
  // When the list is full, new lines are dropped and the old ones stay until takeTrace empties it.
  if (trace_.size() < 100000) trace_.push_back(std::move(line));
}

std::vector<std::string> Runtime::takeTrace() { return std::exchange(trace_, {}); }

void Runtime::error(std::string message) {
  trace("runtime error: " + message);  // never "error…": drivers read to the first ok/error line
  if (errors_.size() < 1000) errors_.push_back(std::move(message));
}

std::vector<std::string> Runtime::takeErrors() { return std::exchange(errors_, {}); }


}  // namespace rt
