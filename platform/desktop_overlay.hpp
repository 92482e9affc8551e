#pragma once
// Panels that the desktop stand-ins put over the game (ad placeholders, the rate dialog). They
// stand outside the clip tree: the game never sees them, and while a modal panel shows, the
// pointer belongs to it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/symbols.hpp"

namespace platform {

struct OverlayButton {
  std::string text;
  rt::Rect box;  // design units
  std::function<void()> onTap;
};

struct OverlayPanel {
  std::string id;  // one panel an id; showing an id again replaces it
  rt::Rect box;    // design units
  bool modal = false;      // takes every pointer event while shown
  bool dismissOnTap = false;
  std::uint32_t fill = 0x202020;
  double alpha = 0.9;
  bool outline = true;  // a light frame around the panel
  std::string title, message;
  std::vector<OverlayButton> buttons;
  std::optional<std::int64_t> closeAtUs;  // closes by itself then
  std::function<void()> onClose;          // after it is gone, whatever closed it
};

class Overlay {
 public:
  void show(OverlayPanel p);
  void close(std::string id);  // by value: callers pass the id of the panel that goes
  bool showing(const std::string& id) const;
  const std::vector<OverlayPanel>& panels() const { return panels_; }

  // Pointer events in design units. True when the overlay took the event (the game must not see
  // it). A press on a modal panel's button acts on release over the same button.
  bool pointerDown(double x, double y);
  bool pointerUp(double x, double y);
  bool pointerMove(double x, double y) const;

  // Real time in microseconds: closes panels whose time is up.
  void advance(std::int64_t nowUs);
  std::optional<std::int64_t> nextDue() const;
  // Work for after the current game handler (notices to the game never run inside its calls).
  void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  std::vector<std::function<void()>> takePosted();

  bool changed = true;  // something to redraw

 private:
  const OverlayPanel* topModal() const;
  std::vector<OverlayPanel> panels_;
  bool pressed_ = false;
  int pressedButton_ = -1;
  std::string pressedPanel_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace platform
