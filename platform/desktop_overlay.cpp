/*
 * Keeps the shown panels in order, newest last, and routes pointer events to the newest modal one.
 * A press records the panel's id and button index rather than pointers, since panels can come and
 * go before the release. Taps, timeouts and replacements all go through close, so onClose runs
 * whichever way a panel ends.
 */
#include "platform/desktop_overlay.hpp"

#include <algorithm>
#include <utility>

namespace platform {

void Overlay::show(OverlayPanel p) {
  // A replaced panel's onClose runs here, before the new panel is in the list.
  close(p.id);
  panels_.push_back(std::move(p));
  changed = true;
}

void Overlay::close(std::string id) {
  auto it = std::find_if(panels_.begin(), panels_.end(), [&](const OverlayPanel& p) { return p.id == id; });
  if (it == panels_.end()) return;
  // The callback is moved out because erase destroys its panel; it runs last, so it may itself
  // show or close panels.
  auto done = std::move(it->onClose);
  panels_.erase(it);
  // Otherwise a new panel under the same id could have its button fired by the old press.
  if (pressedPanel_ == id) pressedButton_ = -1;
  changed = true;
  if (done) done();
}

bool Overlay::showing(const std::string& id) const {
  return std::any_of(panels_.begin(), panels_.end(), [&](const OverlayPanel& p) { return p.id == id; });
}

const OverlayPanel* Overlay::topModal() const {
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if (it->modal) return &*it;
  return nullptr;
}

bool Overlay::pointerDown(double x, double y) {
  const OverlayPanel* p = topModal();
  if (!p) return false;
  pressed_ = true;
  pressedPanel_ = p->id;
  pressedButton_ = -1;
  for (std::size_t i = 0; i < p->buttons.size(); ++i)
    if (p->buttons[i].box.contains(x, y)) pressedButton_ = static_cast<int>(i);
  return true;
}

bool Overlay::pointerUp(double x, double y) {
  // A press is released where it began: on the overlay even once its panel is gone, and in the
  // game when an ad came up while the finger was down (so a drag there ends).
  bool mine = pressed_;
  pressed_ = false;
  if (!mine) return false;
  auto it = std::find_if(panels_.begin(), panels_.end(), [&](const OverlayPanel& p) { return p.id == pressedPanel_; });
  if (it == panels_.end()) return true;
  if (pressedButton_ >= 0 && static_cast<std::size_t>(pressedButton_) < it->buttons.size() &&
      it->buttons[static_cast<std::size_t>(pressedButton_)].box.contains(x, y)) {
    // A copy, because the action may close the panel that owns the original.
    auto act = it->buttons[static_cast<std::size_t>(pressedButton_)].onTap;
    pressedButton_ = -1;
    if (act) act();
    return true;
  }
  if (it->dismissOnTap) close(it->id);
  return true;
}

bool Overlay::pointerMove(double, double) const { return pressed_ || topModal() != nullptr; }

void Overlay::advance(std::int64_t nowUs) {
  for (;;) {
    auto it = std::find_if(panels_.begin(), panels_.end(),
                           [&](const OverlayPanel& p) { return p.closeAtUs && *p.closeAtUs <= nowUs; });
    if (it == panels_.end()) return;
    // The search starts afresh after each close, as erase and onClose can invalidate the iterator.
    close(it->id);
  }
}

std::optional<std::int64_t> Overlay::nextDue() const {
  std::optional<std::int64_t> due;
  for (const auto& p : panels_)
    if (p.closeAtUs && (!due || *p.closeAtUs < *due)) due = p.closeAtUs;
  return due;
}

std::vector<std::function<void()>> Overlay::takePosted() { return std::exchange(posted_, {}); }

}  // namespace platform
