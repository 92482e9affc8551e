#include "shell/games_panel.hpp"

#include "shell/config.hpp"
#include "shell/names.hpp"

namespace shell {

void GamesPanel::construct() {
  frame(1, [this] { setUp(); });
}

void GamesPanel::describe(rt::MemberTable& m) {
  m.boolean("movePanVar", movePanVar);
}

// On each making: a panel of a new screen visit starts with its list at the top.
void GamesPanel::setUp() {
  movePanVar = false;
  linkArray = readConfig(runtime()).store;
  auto up = child("up_mc"), down = child("down_mc");
  up->on(rt::EventType::MouseDown, rt::ListenerKey(this, "upFun"), [this](rt::Event&) { upFun(); });
  down->on(rt::EventType::MouseDown, rt::ListenerKey(this, "downFun"),
           [this](rt::Event&) { downFun(); });
  for (const auto& arrow : {up, down})
    runtime().pulse(arrow, 0.5, 0.2, {{rt::Prop::ScaleX, 1.2}, {rt::Prop::ScaleY, 1.2}});
  down->visible = false;
  for (int n = 1; n <= kEntries; ++n)
    child("clip_mc.link" + std::to_string(n))
        ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "linkAddFun"),
             [this](rt::Event& e) { linkAddFun(e); });
  child("close_mc")
      ->on(rt::EventType::MouseDown, rt::ListenerKey(this, "closeBtnFun"),
           [this](rt::Event&) { closeBtnFun(); });
}

// Both tests read the list where it stood at the press; a press during a step moves nothing
// but still sets the arrows.
void GamesPanel::upFun() {
  auto list = child("clip_mc");
  const double y = list->y;
  if (y > -1000 && !movePanVar) {
    child("down_mc")->visible = true;
    movePanVar = true;
    auto self = selfAs<GamesPanel>();
    runtime().tween(list, 0.5, {{rt::Prop::Y, y - kStep}}, [self] { self->endPanFun(); });
  }
  if (y < -900) {
    child("down_mc")->visible = true;
    child("up_mc")->visible = false;
  }
}

void GamesPanel::downFun() {
  auto list = child("clip_mc");
  const double y = list->y;
  if (y < 1030 && !movePanVar) {
    child("up_mc")->visible = true;
    movePanVar = true;
    auto self = selfAs<GamesPanel>();
    runtime().tween(list, 0.5, {{rt::Prop::Y, y + kStep}}, [self] { self->endPanFun(); });
  }
  if (y > 1000) {
    child("down_mc")->visible = false;
    child("up_mc")->visible = true;
  }
}

void GamesPanel::endPanFun() {
  movePanVar = false;
}

// An entry whose name carries no number from 1 to 17 opens nothing.
void GamesPanel::linkAddFun(rt::Event& e) {
  auto n =
      numberAfter(e.currentTarget ? e.currentTarget->name() : std::string(), "link", 1, kEntries);
  if (!n) return runtime().trace("more games: no link for this entry");
  if (auto* links = runtime().services().links.get())
    links->open(linkArray[static_cast<std::size_t>(*n)]);
}

void GamesPanel::closeBtnFun() {
  if (auto doc = runtime().document())
    if (auto panel = doc->find("gamesPanel_mc")) runtime().tween(panel, 0.7, {{rt::Prop::Y, 1500}});
}

}  // namespace shell
