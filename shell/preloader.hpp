#pragma once
// The loading screen on the shell's frame 1: a counter that follows the loaded percentage one
// step a frame tick; at 100 the shell plays on to the title a second later.
#include "runtime/runtime.hpp"

namespace shell {

class PreloaderClass : public rt::Clip {
 public:
  void construct() override;
  void describe(rt::MemberTable& m) override;

 private:
  void loadSwf();
  void loadCompleteFun();

  double loadedval = 0;
  double txtPerct = 0;
  bool loadingVar = false;
};

}  // namespace shell
