// Bad authoring data is a clear error naming file, symbol and field.
#include <gtest/gtest.h>

#include "runtime/symbols.hpp"

namespace {

struct BadData {
  const char* json;
  const char* mentions;
};

class DataErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(DataErrors, NameWhatAndWhere) {
  rt::Library lib;
  std::string msg;
  try {
    lib.load("levels/x.json", GetParam().json);
    lib.link({"Known"});
  } catch (const rt::DataError& e) {
    msg = e.what();
  }
  ASSERT_FALSE(msg.empty()) << "accepted: " << GetParam().json;
  EXPECT_NE(msg.find("levels/x.json"), std::string::npos) << msg;
  EXPECT_NE(msg.find(GetParam().mentions), std::string::npos) << msg;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, DataErrors,
    ::testing::Values(
        BadData{R"({"symbols": [{"name": "A", "children": [{"symbol": "B", "name": "kid"}]}]})", "unknown symbol 'B'"},
        BadData{R"({"symbols": [{"name": "A", "class": "Nope"}]})", "unknown class 'Nope'"},
        BadData{R"({"symbols": [{"name": "A", "frams": 2}]})", "field 'frams'"},
        BadData{R"({"symbols": [{"name": "A", "frames": 2, "labels": {"x": 3}}]})", "labels.x"},
        BadData{R"({"symbols": [{"name": "A", "children": [{"symbol": "A", "frames": [2, 1]}]}]})", "frames"},
        BadData{R"({"symbols": [{"name": "A", "children": [{"name": "me", "symbol": "A"}]}]})", "contains itself"},
        BadData{R"({"symbols": [{"name": "A", "shape": {"fill": "red", "box": [0, 0, 1, 1]}}]})", "shape.fill"},
        BadData{R"({"symbols": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
        BadData{R"({"symbols": [{"name": "A", "class": "Known"}, {"name": "B", "class": "Known"}]})", "bound to symbol"},
        BadData{R"({"symbols": [{"name": "A",)", "malformed JSON"},
        BadData{R"({"symbols": [{"name": "A", "text": {"size": 3}}]})", "text.box"}));

TEST(Data, CommentsAndLabelSpansAreAccepted) {
  rt::Library lib;
  lib.load("a.json", R"({
    // a comment
    "symbols": [{"name": "A", "frames": 3, "labels": {"two": 2},
                 "children": [{"name": "k", "symbol": "B", "frames": ["two", 3]}]},
                /* another */ {"name": "B", "captions": ["one"]}]})");
  lib.link({});
  const rt::Symbol* a = lib.find("A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->children[0].from, 2);
  EXPECT_EQ(a->children[0].to, 3);
  EXPECT_EQ(lib.find("B")->shapeAt(1).caption, "one");
}

}  // namespace
