// Level 1's places: which buttons each shows, where they lead, and the hit areas of the scenes.
#include "tests/level1/fixture.hpp"

namespace l1test {

namespace {

struct Place {
  const char* label;
  const char* back;  // "" where the button is hidden
  const char* prev;
  const char* next;
};

const Place kPlaces[] = {
    {"bg1", "", "", "bg2"},    {"bg2", "", "bg1", "bg3"}, {"bg3", "", "bg2", "bg4"},
    {"bg4", "", "bg3", "bg5"}, {"bg5", "", "bg4", ""},    {"zs1", "bg2", "", ""},
    {"zs2", "bg5", "", ""},    {"zs3", "bg5", "", ""},    {"zs4", "bg3", "", ""},
    {"zs5", "bg3", "", ""},    {"zs6", "bg3", "", ""},    {"zs7", "bg3", "", ""},
    {"zs8", "bg2", "", ""},    {"zs9", "bg4", "", ""},    {"zs10", "zs9", "", ""},
    {"zs11", "bg1", "", ""},   {"zs12", "bg1", "", ""},   {"zs13", "bg4", "", ""},
    {"zs14", "zs13", "", ""},  {"zs15", "bg4", "", ""},   {"zs16", "zs17", "", ""},
    {"zs17", "bg2", "", ""},   {"zs18", "bg3", "", ""},   {"zs19", "bg1", "", ""},
    {"zs20", "bg1", "", ""},   {"zs21", "bg1", "", ""},   {"zs22", "bg1", "", ""},
    {"zs23", "bg3", "", ""},   {"zs24", "bg3", "", ""},   {"zs25", "bg1", "", ""},
    {"zs26", "bg5", "", ""},
};

}  // namespace

// Every place, entered in a long tour so that the stacks grow, shows its own buttons, and each
// button leads to the fixed neighbour or parent.
TEST_F(Level, EveryPlaceShowsItsButtonsAndTheyLeadToItsFixedNeighbours) {
  // Both next and previous must have been given their handlers: bg1 and bg2 give them.
  go("bg2");
  for (int round = 0; round < 2; ++round) {
    for (const auto& p : kPlaces) {
      SCOPED_TRACE(p.label);
      const std::pair<const char*, const char*> buttons[] = {
          {"bck_btn", p.back}, {"prevBtn", p.prev}, {"nextBtn", p.next}};
      for (const auto& [button, to] : buttons) {
        go(p.label);
        EXPECT_EQ(get(std::string("bgClip.") + button + " visible"), *to ? "true" : "false")
            << button;
        if (!*to) continue;
        ok(std::string("tap bgClip.") + button);
        EXPECT_EQ(run("scene"), std::string("ok ") + to) << button;
      }
    }
  }
}

TEST_F(Level, HitAreasOfTheScenesLeadToTheirCloseUps) {
  const std::pair<const char*, const char*> areas[] = {
      {"bg1_hit1", "zs19"}, {"bg1_hit2", "zs20"}, {"bg1_hit3", "zs11"}, {"bg1_hit4", "zs12"},
      {"bg1_hit5", "zs25"}, {"bg2_hit1", "zs1"},  {"bg2_hit2", "zs8"},  {"bg2_hit3", "zs17"},
      {"bg3_hit1", "zs4"},  {"bg3_hit2", "zs7"},  {"bg3_hit3", "zs18"}, {"bg3_hit4", "zs23"},
      {"bg3_hit5", "zs6"},  {"bg3_hit6", "zs24"}, {"bg4_hit1", "zs13"}, {"bg5_hit1", "zs2"},
      {"bg5_hit2", "zs3"},  {"bg5_hit3", "zs26"}};
  for (const auto& [area, to] : areas) {
    std::string scene = std::string("bg") + area[2];
    go(scene);
    ok(std::string("tap bgClip.") + area);
    EXPECT_EQ(run("scene"), std::string("ok ") + to) << area;
  }
}

// From bg1 to bg4 a hit area drops the selected id (the glow stays) and the Frankenstein choice;
// from bg5 both stay.
TEST_F(Level, HitAreasOfBg1ToBg4DropTheSelectionAndBg5KeepsIt) {
  give(1);
  for (const char* area : {"bg1_hit1", "bg2_hit1", "bg3_hit1", "bg4_hit1", "bg5_hit1"}) {
    SCOPED_TRACE(area);
    go(std::string("bg") + area[2]);
    select(1);
    level().d[36] = true;
    ok(std::string("tap bgClip.") + area);
    bool keeps = area[2] == '5';
    EXPECT_EQ(level().dummy()->id.has_value(), keeps);
    EXPECT_EQ(static_cast<bool>(level().d[36]), keeps);
    EXPECT_NE(get("bgClip.inventory.obj1 glow"), "none");
  }
}

TEST_F(Level, Bg4LeadsNowhereOnceTheVampireHasItem12) {
  level().d[19] = true;
  go("bg4");
  ok("expect bgClip.bg4_hit1 visible false");
  level().child("bg4_hit1")->visible = true;  // a tap that still reached it
  level().d[36] = true;
  ok("tap bgClip.bg4_hit1");
  EXPECT_EQ(run("scene"), "ok bg4");
  EXPECT_FALSE(level().d[36]);
}

// The start runs once: later entries of bg1 neither restart the play timer nor empty the bar.
TEST_F(Level, StartRunsOnceAndLaterEntriesOfBg1KeepTheBarAndTimer) {
  EXPECT_TRUE(s->runtime().pending(shellDoc().tId1));
  rt::Handle timer = shellDoc().tId1;
  ok("expect bgClip.stopPanel visible false");
  give(4);
  go("bg2");
  go("bg1");
  EXPECT_EQ(shellDoc().tId1, timer);
  EXPECT_EQ(run("inventory"), "ok 4");
  ok("wait 3000");
  EXPECT_EQ(shellDoc().seconds, 3);
}

TEST_F(Level, TheWitchShowsHerBookWhileHeld) {
  go("zs4");
  ok("press bgClip.witch");
  ok("expect bgClip.witch frame 2");
  ok("release");
  ok("expect bgClip.witch frame 1");
  ok("press bgClip.witch");
  ok("hoverat 5 5");
  ok("release");
  ok("expect bgClip.witch frame 2");  // released elsewhere: the book stays open
}

}  // namespace l1test
