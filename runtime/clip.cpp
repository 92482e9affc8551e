/*
 * Keeps a tree of clips in step with their frames: a frame change removes and builds placed
 * children, then runs the new frame's script. The public frame calls check the target and funnel
 * into showFrame, which calls placeChildrenFor, enterStage and runScript in that order. Parents
 * own their children while children hold weak links upward, so walks to the root lock each parent
 * on the way. Scripts can alter the tree while it is being changed, which is why links are updated
 * before scripts run and conditions are tested again afterwards. The geometry methods climb the
 * same parent chain, applying offset and scale on each axis.
 */
#include "runtime/clip.hpp"

#include <algorithm>

#include "runtime/runtime.hpp"

namespace rt {

const char* eventName(EventType t) {
  switch (t) {
    case EventType::MouseDown: return "mouseDown";
    case EventType::MouseUp: return "mouseUp";
    case EventType::Click: return "click";
    case EventType::Over: return "over";
    case EventType::Out: return "out";
    case EventType::Move: return "move";
    case EventType::KeyDown: return "keyDown";
    case EventType::Activate: return "activate";
    case EventType::Deactivate: return "deactivate";
  }
  return "?";
}

// Built on first use and then kept, so describe runs once per clip and what it adds must stay
// valid for the clip's lifetime.
const MemberTable& Clip::members() {
  if (!members_) {
    members_ = std::make_unique<MemberTable>();
    describe(*members_);
  }
  return *members_;
}

std::string Clip::className() const { return symbol_ ? symbol_->className : std::string(); }

// Climbs to the document, which is left out of the result, and joins the names in reverse. An
// unnamed clip shows its 1-based place among its siblings: the second child of "door" gives
// "door.#2". A chain that ends anywhere but at the document or the stage is marked "(removed)".
std::string Clip::path() const {
  std::vector<std::string> parts;
  const Clip* c = this;
  while (c) {
    auto p = c->parent_.lock();
    if (!p) {
      if (rt_ && c == rt_->document().get()) break;
      if (c != this || parts.empty()) parts.push_back(c->name_.empty() ? "(" + c->className() + ")" : c->name_);
      if (!(rt_ && c == rt_->stage().get())) parts.back() = "(removed) " + parts.back();
      break;
    }
    if (rt_ && c == rt_->document().get()) break;
    if (c->name_.empty()) {
      parts.push_back("#" + std::to_string(p->childIndex(c) + 1));
    } else {
      parts.push_back(c->name_);
    }
    c = p.get();
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (!out.empty()) out += ".";
    out += *it;
  }
  return out.empty() ? "root" : out;
}

// With duplicate names the earliest in child order wins.
ClipPtr Clip::find(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

// Resolves one dot-separated segment per turn: "a.b" looks up "a" here, then "b" inside it. An
// empty segment, as in "a." or an empty path, matches the first child that has an empty name.
ClipPtr Clip::findPath(std::string_view path) const {
  ClipPtr cur;
  const Clip* at = this;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t dot = path.find('.', pos);
    std::string_view seg = path.substr(pos, dot == std::string_view::npos ? std::string_view::npos : dot - pos);
    cur = at->find(seg);
    if (!cur) return nullptr;
    at = cur.get();
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  return cur;
}

ClipPtr Clip::child(std::string_view path) const {
  ClipPtr c = findPath(path);
  if (!c) {
    std::string where = this->path() + " (frame " + std::to_string(frame_) + ")";
    throw MissingChild("no child '" + std::string(path) + "' in " + where);
  }
  return c;
}

int Clip::childIndex(const Clip* c) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == c) return static_cast<int>(i);
  return -1;
}

bool Clip::contains(const Clip* c) const {
  while (c) {
    if (c == this) return true;
    auto p = c->parent_.lock();
    c = p.get();
  }
  return false;
}

void Clip::addChild(const ClipPtr& c) { addChildAt(c, children_.size()); }

// Null, the clip itself and an ancestor of it are refused, since a cycle would make the upward
// walks endless.
void Clip::addChildAt(const ClipPtr& c, std::size_t index) {
  if (!c || c.get() == this || c->contains(this)) return;
  ClipPtr keep = c;
  if (auto old = c->parent()) {
    auto& v = old->children_;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
    // A move within the same parent stays on stage, so it is only a reordering.
    if (old.get() != this) c->leaveStage();
  }
  c->parent_ = weak_from_this();
  // Clamped after the removal above, so the index counts the list without c: moving A to 2 in A,
  // B, C gives B, C, A.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), c);
  if (rt_) rt_->dirty = true;
  // Comes last because it can run scripts, which must find the clip already linked to its parent.
  if (onStage_ && !c->onStage_) c->enterStage();
}

void Clip::removeChild(const ClipPtr& c) {
  if (!c || c->parent_.lock().get() != this) return;
  ClipPtr keep = c;  // alive until the end of this call, even when removed inside its own handler
  children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
  c->parent_.reset();
  c->leaveStage();
  if (rt_) rt_->dirty = true;
}

void Clip::removeFromParent() {
  if (auto p = parent()) p->removeChild(shared_from_this());
}

// Reorders without leaving the stage. The copy is needed because c may refer to the very slot in
// children_ that the erase overwrites.
void Clip::raiseChild(const ClipPtr& c) {
  int i = childIndex(c.get());
  if (i < 0) return;
  ClipPtr keep = c;
  children_.erase(children_.begin() + i);
  children_.push_back(keep);
  if (rt_) rt_->dirty = true;
}

// Walks a copy of the child list because a child's script may add or remove siblings.
void Clip::enterStage() {
  onStage_ = true;
  // Children first, then this clip's current frame script.
  auto kids = children_;
  // Tested per child at its turn: an earlier sibling's script may have moved it away or already
  // brought it on stage.
  for (auto& k : kids)
    if (k->parent_.lock().get() == this && !k->onStage_) k->enterStage();
  if (!onStage_) return;  // a child's script removed this clip
  // Only the first entry runs the script; a clip that is put back later finds entered_ set and
  // skips it.
  bool first = !entered_;
  entered_ = true;
  if (first) runScript(frame_);
}

void Clip::leaveStage() {
  if (!onStage_) return;
  onStage_ = false;
  for (auto& k : children_) k->leaveStage();
}

std::string Clip::frameLabel() const { return symbol_ ? symbol_->labelAt(frame_) : std::string(); }

// With labels at frames 1 and 5, frame 7 gives the one at 5, and a frame before the first label
// gives an empty string.
std::string Clip::currentLabel() const {
  if (!symbol_) return "";
  std::string best;
  int bestFrame = 0;
  for (const auto& [l, f] : symbol_->labels)
    if (f <= frame_ && f > bestFrame) {
      best = l;
      bestFrame = f;
    }
  return best;
}

int Clip::frameOf(std::string_view label) const { return symbol_ ? symbol_->frameOfLabel(label) : 0; }

void Clip::reportBadFrame(std::string_view what) const {
  if (rt_) rt_->error("no frame " + std::string(what) + " in " + path() + " (" + (symbol_ ? symbol_->name : "?") + ")");
}

// Playing stops even when the frame is out of range, whereas gotoAndPlay leaves the playing state
// alone in that case.
void Clip::gotoAndStop(int f) {
  playing_ = false;
  if (f < 1 || f > totalFrames_) return reportBadFrame(std::to_string(f));
  showFrame(f);
}

void Clip::gotoAndStop(std::string_view label) {
  int f = frameOf(label);
  if (f == 0) {
    playing_ = false;
    return reportBadFrame("'" + std::string(label) + "'");
  }
  gotoAndStop(f);
}

void Clip::gotoAndPlay(int f) {
  if (f < 1 || f > totalFrames_) return reportBadFrame(std::to_string(f));
  // Set before the frame is shown, so a stop() in that frame's script has the last word.
  playing_ = true;
  showFrame(f);
}

void Clip::gotoAndPlay(std::string_view label) {
  int f = frameOf(label);
  if (f == 0) return reportBadFrame("'" + std::string(label) + "'");
  gotoAndPlay(f);
}

void Clip::nextFrame() {
  playing_ = false;
  if (frame_ < totalFrames_) showFrame(frame_ + 1);
}

void Clip::prevFrame() {
  playing_ = false;
  if (frame_ > 1) showFrame(frame_ - 1);
}

void Clip::frame(int n, std::function<void()> script) { scripts_[n] = std::move(script); }

void Clip::runScript(int f) {
  auto it = scripts_.find(f);
  if (it == scripts_.end() || !it->second || !rt_) return;
  auto fn = it->second;  // the script may replace itself
  ClipPtr keep = shared_from_this();
  rt_->guard([&] { return path() + " frame " + std::to_string(f); }, fn);
}

// Compares spans rather than rebuilding. Going from frame 3 to 5, a child placed on 2 to 6 keeps
// its instance, one on 1 to 4 leaves and one on 5 to 8 is built. A placed child that code removed
// stays away until its span is entered anew. New children are only collected in created; showFrame
// brings them on stage.
void Clip::placeChildrenFor(int oldFrame, int newFrame, std::vector<ClipPtr>& created) {
  if (!symbol_) return;
  const auto& places = symbol_->children;
  // Placed instances whose span does not hold the new frame leave.
  for (std::size_t i = 0; i < children_.size();) {
    auto& c = children_[i];
    if (c->placement_ >= 0 && !places[static_cast<std::size_t>(c->placement_)].holds(newFrame)) {
      ClipPtr gone = c;
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      gone->parent_.reset();
      gone->leaveStage();
    } else {
      ++i;
    }
  }
  // New instances for the spans that start holding the frame, each at its depth.
  for (std::size_t pi = 0; pi < places.size(); ++pi) {
    const Placement& p = places[pi];
    if (!p.holds(newFrame) || (oldFrame > 0 && p.holds(oldFrame))) continue;
    ClipPtr c = rt_->build(*p.symbol, owner_, &p, this);
    c->placement_ = static_cast<int>(pi);
    // After the last child placed below it; code-added children stay on top.
    std::size_t at = 0;
    // With placed depths 1 and 4, a new child of depth 3 gets index 1, between them. With nothing
    // lower it goes to the front.
    for (std::size_t k = 0; k < children_.size(); ++k) {
      int cp = children_[k]->placement_;
      if (cp >= 0 && places[static_cast<std::size_t>(cp)].depth < p.depth) at = k + 1;
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), c);
    created.push_back(c);
  }
}

// Going to the current frame does nothing, so its script does not run again. A clip that was shown
// before but is now off stage still runs scripts on a frame change.
void Clip::showFrame(int target) {
  if (target == frame_) return;
  int old = frame_;
  frame_ = target;
  std::vector<ClipPtr> created;
  ClipPtr keep = shared_from_this();
  placeChildrenFor(old, target, created);
  rt_->dirty = true;
  if (!entered_) return;  // not shown yet: scripts run when it joins the shown tree
  if (onStage_) {
    for (auto& c : created)
      if (c->parent_.lock().get() == this && !c->onStage_) c->enterStage();
  }
  // A new child's script may have sent this clip to another frame, whose script has then run
  // already; the older target is dropped.
  if (frame_ == target) runScript(target);
}

// Hidden children count too, and clipRect does not limit the result.
Rect Clip::localBounds() const {
  Rect r;
  if (symbol_) {
    const Shape& s = symbol_->shapeAt(frame_);
    if (s.kind != ShapeKind::None || symbol_->isText) r = s.box;
  }
  for (const auto& c : children_) {
    Rect b = c->localBounds();
    if (b.empty()) continue;
    Rect t{c->x + b.x * c->scaleX, c->y + b.y * c->scaleY, b.w * c->scaleX, b.h * c->scaleY};
    // A negative scale gives a negative size: a box from 0 to 4 at x 10 with scale -1 becomes x
    // 10, width -4, and is turned into x 6, width 4.
    if (t.w < 0) {
      t.x += t.w;
      t.w = -t.w;
    }
    if (t.h < 0) {
      t.y += t.h;
      t.h = -t.h;
    }
    r = r.united(t);
  }
  return r;
}

// Two opposite corners are enough because clips only shift and scale. The offset and scale of
// space itself are not applied; if it is not an ancestor, the result is in root coordinates.
Rect Clip::boundsIn(const Clip* space) const {
  Rect b = localBounds();
  double x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
  const Clip* c = this;
  while (c && c != space) {
    x0 = c->x + x0 * c->scaleX;
    x1 = c->x + x1 * c->scaleX;
    y0 = c->y + y0 * c->scaleY;
    y1 = c->y + y1 * c->scaleY;
    auto p = c->parent_.lock();
    c = p.get();
  }
  return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

// Works from the unscaled width: 200 for a clip 50 wide sets scaleX to 4. With no width there is
// nothing to scale and scaleX stays as it was.
void Clip::setWidth(double w) {
  double lw = localBounds().w;
  if (lw > 0) scaleX = w / lw;
}

void Clip::setHeight(double h) {
  double lh = localBounds().h;
  if (lh > 0) scaleY = h / lh;
}

bool Clip::hitTestObject(const Clip& other) const { return stageBounds().overlaps(other.stageBounds()); }

bool Clip::visibleOnStage() const {
  if (!onStage_) return false;
  const Clip* c = this;
  while (c) {
    if (!c->visible) return false;
    auto p = c->parent_.lock();
    c = p.get();
  }
  return true;
}

// Undoes the transforms from the root down. Under a parent at x 100 with scale 2, a clip at x 10
// maps stage x 140 to 20 and then to 10. A zero scale cannot be undone and yields 0.
void Clip::stageToLocal(double sx, double sy, double& lx, double& ly) const {
  std::vector<const Clip*> chain;
  const Clip* c = this;
  // Keeps the ancestors alive while chain holds plain pointers to them.
  std::vector<ClipPtr> hold;
  while (c) {
    chain.push_back(c);
    hold.push_back(c->parent_.lock());
    c = hold.back().get();
  }
  lx = sx;
  ly = sy;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Clip* k = *it;
    lx = k->scaleX != 0 ? (lx - k->x) / k->scaleX : 0;
    ly = k->scaleY != 0 ? (ly - k->y) / k->scaleY : 0;
  }
}

void Clip::localToStage(double lx, double ly, double& sx, double& sy) const {
  sx = lx;
  sy = ly;
  const Clip* c = this;
  ClipPtr hold;
  while (c) {
    sx = c->x + sx * c->scaleX;
    sy = c->y + sy * c->scaleY;
    hold = c->parent_.lock();
    c = hold.get();
  }
}

// The first listener for a type and key stays and a later fn is discarded; replacing one takes an
// off first.
void Clip::on(EventType type, ListenerKey key, Listener fn) {
  for (const auto& l : listeners_)
    if (l.type == type && l.key == key) return;
  listeners_.push_back({type, std::move(key), std::make_shared<Listener>(std::move(fn))});
}

void Clip::off(EventType type, const ListenerKey& key) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const ListenerEntry& l) { return l.type == type && l.key == key; }),
                   listeners_.end());
}

bool Clip::hasListener(EventType type, const ListenerKey& key) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const ListenerEntry& l) { return l.type == type && l.key == key; });
}

bool Clip::hasAnyListener() const { return !listeners_.empty(); }

Handle Clip::after(double ms, std::function<void()> fn) {
  // self is captured only to keep the clip alive, so fn may use a plain pointer to it.
  return rt_->setTimeout(owner_, ms, [self = shared_from_this(), fn = std::move(fn)] { fn(); });
}

}  // namespace rt
