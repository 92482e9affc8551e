/*
 * Runs one drag at a time: a press stores the piece and its starting point, pointer moves test it
 * against the track and the other pieces, and the release tests it against the holes. dummy_ is
 * the shared lock; while it is set, no other press is accepted. A failed test goes through
 * dropBack, whose glide ends in f3, which clears the lock and makes the piece draggable again. A
 * hit marks the hole in fr_, and successfun solves the board once all of them are marked.
 */
#include "framework/drag_board.hpp"

#include "framework/names.hpp"
#include "shell/face.hpp"

namespace framework {

namespace {
const char* const kPickUp = "itemfun1";
const char* const kMove = "itemfunsmov1";
const char* const kRelease = "itemfuns1";
}  // namespace

LevelScene* DragBoard::level() const {
  auto* s = shell::of(runtime());
  if (!s) return nullptr;
  return dynamic_cast<LevelScene*>(s->bgClip().get());
}

void DragBoard::startfun() {
  for (int k = 1; k <= cfg_.pieces; ++k) {
    rt::ClipPtr p = child("s" + std::to_string(k));
    p->buttonMode = true;
    p->on(rt::EventType::MouseDown, rt::ListenerKey(this, kPickUp),
          [this](rt::Event& e) { itemfun1(e); });
  }
  dummy_.reset();
}

void DragBoard::itemfun1(rt::Event& e) {
  if (dummy_) return;
  rt::ClipPtr p = e.currentTarget;
  auto k = numberAfter(p ? p->name() : "", "s", 1, cfg_.pieces);
  if (!k) {
    runtime().trace(path() + ": press on '" + (p ? p->name() : std::string()) + "', ignored");
    return;
  }
  // Kept for dropBack, which glides the piece to this point, so they must be read before the drag
  // moves it.
  posX_ = p->x;
  posY_ = p->y;
  str_ = *k;
  dummy_ = p;
  runtime().startDrag(p);
  raiseChild(p);
  // Only f3 puts this listener back, so a piece that ends in a hole cannot be picked up again.
  p->off(rt::EventType::MouseDown, rt::ListenerKey(this, kPickUp));
  p->on(rt::EventType::MouseUp, rt::ListenerKey(this, kRelease),
        [this](rt::Event& ev) { itemfuns1(ev); });
  p->on(rt::EventType::Move, rt::ListenerKey(this, kMove),
        [this](rt::Event& ev) { itemfunsmov1(ev); });
}

void DragBoard::itemfunsmov1(rt::Event&) {
  if (!dummy_) return;
  // The track test uses only the part hit, while the collision test below uses the whole piece.
  rt::ClipPtr part = dummy_->child("hit");
  bool onTrack = false;
  for (int k = 1; k <= cfg_.tracks && !onTrack; ++k)
    onTrack = part->hitTestObject(*child("h" + std::to_string(k)));
  bool touches = false;
  for (int k = 1; k <= cfg_.pieces && !touches; ++k)
    if (k != str_) touches = dummy_->hitTestObject(*child("s" + std::to_string(k)));
  // Both tests, one way back.
  if (!onTrack || touches) dropBack();
}

void DragBoard::itemfuns1(rt::Event&) {
  if (!dummy_) return;
  for (int k = 1; k <= cfg_.holes; ++k) {
    rt::ClipPtr hole = child("hit" + std::to_string(k));
    if (!hole->hitTestObject(*dummy_)) continue;
    // Must come before dummy_.reset(), because release works through dummy_.
    release();
    hole->visible = false;
    dummy_.reset();
    fr_[static_cast<std::size_t>(k)] = true;
    successfun();
    return;
  }
  dropBack();
}

void DragBoard::release() {
  if (runtime().dragging() == dummy_) runtime().stopDrag();
  dummy_->off(rt::EventType::Move, rt::ListenerKey(this, kMove));
  dummy_->off(rt::EventType::MouseUp, rt::ListenerKey(this, kRelease));
}

void DragBoard::dropBack() {
  // The move listener has to go first, or moves during the glide would fail the tests again and
  // start further glides.
  release();
  // The piece stays held while it glides, so no piece can be picked up meanwhile. The board is
  // kept for the glide's end even when its scene is left on the way.
  auto self = selfAs<DragBoard>();
  runtime().tween(dummy_, cfg_.glideSeconds, {{rt::Prop::X, posX_}, {rt::Prop::Y, posY_}},
                  [self] { self->f3(); });
}

void DragBoard::f3() {
  // str_ still names the piece that glided, since no other press could change it while dummy_ was
  // set.
  dummy_.reset();
  if (rt::ClipPtr p = piece(str_))
    p->on(rt::EventType::MouseDown, rt::ListenerKey(this, kPickUp),
          [this](rt::Event& e) { itemfun1(e); });
}

void DragBoard::successfun() {
  for (int k = 1; k <= cfg_.holes; ++k)
    if (!fr_[static_cast<std::size_t>(k)]) return;
  solved_ = true;
  if (LevelScene* lv = level(); lv && cfg_.effect) cfg_.effect(*lv);
  if (auto* s = shell::of(runtime())) s->interAdFun();
}

}  // namespace framework
