#pragma once
// A drag board: pieces s1..sN dragged with their origin at the pointer along a track of areas
// h1..hM into holes hit1..hitK. A piece whose part `hit` leaves the track, or that touches
// another piece, is dropped and glides back to where its drag began; released on a hole it stays
// where it is and fills that hole. Every hole filled solves the board. A level configures it:
//
//   DragConfig c;
//   c.pieces = 3;
//   c.tracks = 7;
//   c.holes = 3;
//   c.effect = [](LevelScene& l) {
//     l.open[15] = true;
//     if (auto pla = l.findPath("baseImage.pla")) pla->gotoAndStop(3);
//   };
//   reg.bind<DragBoard>("spp3", c);
//
// "Touches" is the runtime's bounding-box overlap, which ignores visibility: a filled hole is
// hidden and still takes a piece.
#include <functional>
#include <vector>

#include "framework/level_scene.hpp"

namespace framework {

struct DragConfig {
  int pieces = 3;           // s1..sN, each with its part `hit`
  int tracks = 7;           // h1..hM
  int holes = 3;            // hit1..hitK, tried in this order
  double glideSeconds = 1;  // the way back of a dropped piece
  // Every hole filled, at once and before the ad: flags and the holder's frame.
  std::function<void(LevelScene&)> effect;
};

class DragBoard : public rt::Clip {
 public:
  explicit DragBoard(DragConfig cfg)
      : cfg_(std::move(cfg)), fr_(static_cast<std::size_t>(cfg_.holes + 1)) {}
  void construct() override { startfun(); }
  void startfun();
  void itemfun1(rt::Event& e);      // mouse-down on a piece: its drag begins
  void itemfunsmov1(rt::Event& e);  // a pointer move during the drag: track and collision tests
  void itemfuns1(rt::Event& e);     // the release: a hole takes the piece, or it goes back
  void f3();                        // the glide back has ended
  void successfun();

  // The piece held (dragged or gliding back), or nullptr.
  rt::ClipPtr dummy_mc() const { return dummy_; }
  int str() const { return str_; }
  double posX() const { return posX_; }
  double posY() const { return posY_; }
  bool fr(int hole) const {
    return hole >= 1 && hole <= cfg_.holes && fr_[static_cast<std::size_t>(hole)];
  }
  bool solved() const { return solved_; }

 protected:
  // The level the board acts on: the shell's current level. Nullptr when there is none.
  LevelScene* level() const;

 private:
  rt::ClipPtr piece(int k) const { return find("s" + std::to_string(k)); }
  void dropBack();
  void release();  // the held piece stops following the pointer and hears no more of it

  DragConfig cfg_;
  rt::ClipPtr dummy_;
  int str_ = 1;
  double posX_ = 0, posY_ = 0;
  std::vector<bool> fr_;  // [1..holes]
  bool solved_ = false;
};

}  // namespace framework
