#include "shell/shell.hpp"

namespace shell {
namespace {

// The document object: the loading screen, then the title.
class Mainclass : public rt::Clip {
 public:
  void construct() override {
    frame(1, [this] { after(1000, [this] { gotoAndStop("playPage"); }); });
  }
  void describe(rt::MemberTable& m) override { m.clip("bgClip", bgClip); }

 private:
  rt::ClipPtr bgClip;
};

}  // namespace

void registerClasses(rt::Registry& reg) {
  reg.add("Mainclass", [] { return std::make_shared<Mainclass>(); });
}

}  // namespace shell
