#pragma once
// The more-games panel `gamesPanel_mc`: a list of the maker's other games that scrolls in steps
// of 162 with two pulsing arrows; each entry opens its store link.
#include <array>
#include <string>

#include "runtime/runtime.hpp"

namespace shell {

class GamesPanel : public rt::Clip {
 public:
  static constexpr int kEntries = 17;
  static constexpr double kStep = 162;

  void construct() override;
  void describe(rt::MemberTable& m) override;

 private:
  void setUp();
  void upFun();
  void downFun();
  void endPanFun();
  void linkAddFun(rt::Event& e);
  void closeBtnFun();

  bool movePanVar = false;
  std::array<std::string, kEntries + 1> linkArray;  // entry N for linkN; index 0 unused
};

}  // namespace shell
