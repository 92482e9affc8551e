/*
 * Makes the clips that ask the shell for their captions, and registers them by class name. A
 * clip's frame script schedules the hand-in of its key, and the shell finds the text and writes it
 * to the field. One table describes the plain labels; the sound button has a class of its own
 * because its key changes with its frame.
 */
#include "shell/label_clips.hpp"

#include "shell/face.hpp"

namespace shell {

void LabelClip::construct() {
  frame(1, [this] { after(delayMs_, [this] { hdd(); }); });
}

void LabelClip::hdd() {
  handIn(key_);
}

// Does nothing when the document is no Shell. The slot and the key alone decide the result; the
// other arguments are ignored by this overload.
void LabelClip::handIn(const std::string& key) {
  if (auto* s = of(runtime())) s->locText(slot_, find("txt"), key, 20, true, "caseUp", true);
}

// Frame 1 stops the clip so that it does not run on into frame 2 by itself; the options panel
// chooses the frame.
void SoundLabel::construct() {
  frame(1, [this] {
    after(0, [this] { hdd(); });
    stop();
  });
  frame(2, [this] { after(0, [this] { hdd1(); }); });
}

// Goes to the same slot 9 as the key of frame 1 and so replaces it.
void SoundLabel::hdd1() {
  handIn("IDS_TR_SOUND_ON=");
}

namespace {

// A row becomes the constructor arguments of one LabelClip; `className` is only the registry name.
struct LabelDef {
  const char* className;
  int slot;
  const char* key;
  double delayMs;
};

// Labels that share an entry point never share a screen.
constexpr LabelDef kLabels[] = {
    {"dfuyguji_1246", 1, "IDS_TR_PLAY=", 0},
    {"xhygvjh_1247", 2, "IDS_TR_MORE_GAMES=", 0},
    {"Symbol21copy_9", 3, "IDS_TR_ARE_YOU_SURE=", 100},
    {"Symbol22copy_10", 4, "IDS_TR_YES=", 100},
    {"Symbol23_11", 5, "IDS_TR_NO=", 100},
    {"duygik_1344", 6, "IDS_TR_LEVEL_SELECT=", 0},
    {"Symbol6copy2_1324", 7, "IDS_TR_LEVEL_1=", 0},
    {"Symbol6copy4_1327", 8, "IDS_TR_LEVEL_2=", 0},
    {"Symbol6copy2_1331", 9, "IDS_TR_LEVEL_3=", 0},
    {"Symbol6copy3_1334", 10, "IDS_TR_LEVEL_4=", 0},
    {"Symbol6copy4_1337", 11, "IDS_TR_LEVEL_5=", 0},
    {"ghngcopy_1340", 12, "IDS_TR_LEVEL_6=", 0},
    {"bvn_1343", 13, "IDS_TR_LEVEL_7=", 0},
    {"arftdyh_1341", 16, "IDS_TR_COMING_SOON=", 0},
    {"Symbol4_1350", 17, "IDS_TR_OPTION=", 0},
    {"Symbol5copy2_1357", 1, "IDS_TR_LEVEL_SELECT=", 0},
    {"Symbol16copy_1354", 7, "IDS_TR_MENU=", 0},
    {"Symbol17copy_1355", 8, "IDS_TR_WALKTHROUGH=", 0},
    {"cvhvgj_225", 18, "IDS_TR_LEVEL_COMPLETED=", 0},
    {"Symbol11copy_1360", 10, "IDS_TR_CONGRATULATION=", 0},
    {"xcgcfh_1361", 11, "IDS_TR_RATE_THIS_GAME=", 0},
    {"Symbol9copy2_1363", 12, "IDS_TR_NEXT=", 0},
    {"Symbol12copy_1368", 10, "IDS_TR_OVER_ALL_TIME=", 0},
    {"Symbol13copy_1369", 11, "IDS_TR_GAME_SCORE=", 0},
    {"Symbol10copy2_1364", 12, "IDS_TR_BACK=", 0},
    {"fdyhgtiuj_1365", 13, "IDS_TR_NEW_LEVEL_COMING_SOON=", 0},
    {"XHGFJK_1366", 14, "IDS_TR_REPLAY=", 0},
};

}  // namespace

void registerLabelClasses(rt::Registry& reg) {
  // Each factory keeps its own copy of the row, so every clip it makes gets that row's slot, key
  // and delay.
  for (const LabelDef& d : kLabels)
    reg.add(d.className, [d] { return std::make_shared<LabelClip>(d.slot, d.key, d.delayMs); });
  reg.add("Symbol25copy_1356", [] { return std::make_shared<SoundLabel>(); });
}

}  // namespace shell
