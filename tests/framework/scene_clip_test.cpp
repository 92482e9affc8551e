// The one-way steps of scene clips: a drop target that moves its clip on, a step spot that opens
// it for good, and both restored when the scene is built again.
#include "fixture.hpp"

namespace fw_test {
namespace {

TEST_F(Framework, AGateMovesOnThroughItsTargetAndItsStepSpotAndARebuildRestoresEachStep) {
  auto rebuild = [&] {
    level().goScene("bg1");
    run("wait 0");
    level().goScene("bg2");
    run("wait 0");
  };
  give({3});
  rebuild();
  EXPECT_EQ(get("bgClip.baseImage.gate frame"), "1");
  rebuild();
  EXPECT_EQ(get("bgClip.baseImage.gate frame"), "1") << "nothing used yet";

  run("tap bgClip.storagedevice.stobj3\ntap bgClip.baseImage.gate.hitstobj1");
  EXPECT_EQ(get("@bgClip.use1"), "true");
  EXPECT_EQ(get("bgClip.baseImage.gate frame"), "1") << "the rule's effect moves nothing";
  rebuild();
  EXPECT_EQ(get("bgClip.baseImage.gate frame"), "2");
  rebuild();
  EXPECT_EQ(get("bgClip.baseImage.gate frame") + get("@bgClip.open9"), "2false")
      << "unlocked, not opened";

  calls();
  run("tap bgClip.baseImage.gate.zs");
  EXPECT_EQ(get("@bgClip.open9"), "true");
  EXPECT_EQ(get("bgClip.baseImage.gate frame") + get("bgClip.baseImage.lamp frame"), "32");
  EXPECT_EQ(calls(), "lamp(open9)") << "the flag is set before the other clip moves";

  rebuild();
  EXPECT_EQ(get("bgClip.baseImage.gate frame"), "3");
  EXPECT_EQ(calls(), "") << "a rebuild restores the gate without stepping again";
}

}  // namespace
}  // namespace fw_test
