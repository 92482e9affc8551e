// Bad authoring data is a clear error naming file, symbol and field.
#include <gtest/gtest.h>

#include "runtime/symbols.hpp"
#include "tests/support/param_names.hpp"

namespace {

// Feeds JSON to rt::Library and checks either the error text or the linked result. load() takes
// the text together with a file name, and link() then works on what was loaded, given the class
// names that may be used. The table test pairs a faulty document with a fragment that its message
// must contain, while the later tests cover the nesting bound and a document that must be
// accepted. Every case has its own library, so no symbols carry over.
struct BadData {
  const char* json;
  const char* mentions;
};
void PrintTo(const BadData& c, std::ostream* os) {
  *os << c.mentions;
}

class DataErrors : public ::testing::TestWithParam<BadData> {};

TEST_P(DataErrors, NameWhatAndWhere) {
  rt::Library lib;
  std::string msg;
  try {
    // Both calls share one try block, so a row passes whichever of the two steps reports its
    // fault.
    lib.load("levels/x.json", GetParam().json);
    // "Known" is the one class name on offer: "Nope" fails as unknown, while the row that uses
    // "Known" twice gets past that check and fails on the double binding.
    lib.link({"Known"});
  } catch (const rt::DataError& e) {
    msg = e.what();
  }
  // An empty message means that nothing was thrown, so the checks on its wording would be
  // pointless.
  ASSERT_FALSE(msg.empty()) << "accepted: " << GetParam().json;
  EXPECT_NE(msg.find("levels/x.json"), std::string::npos) << msg;
  EXPECT_NE(msg.find(GetParam().mentions), std::string::npos) << msg;
}

// The large numbers would look harmless if cut down: 4294967297 kept to 32 bits is 1, a valid
// frame count, and 18446744073709551615 kept to 64 signed bits is -1. The row expecting '#1' puts
// "children" before "name", so the symbol is reported by its position. The fragment also supplies
// the test's name, so each row needs one that yields a distinct name.
INSTANTIATE_TEST_SUITE_P(
    Runtime, DataErrors,
    ::testing::Values(
        BadData{R"({"symbols": [{"name": "A", "children": [{"symbol": "B", "name": "kid"}]}]})",
                "unknown symbol 'B'"},
        BadData{R"({"symbols": [{"name": "A", "class": "Nope"}]})", "unknown class 'Nope'"},
        BadData{R"({"symbols": [{"name": "A", "frams": 2}]})", "field 'frams'"},
        BadData{R"({"symbols": [{"name": "A", "frames": 2, "labels": {"x": 3}}]})", "labels.x"},
        BadData{R"({"symbols": [{"name": "A", "children": [{"symbol": "A", "frames": [2, 1]}]}]})",
                "frames"},
        BadData{R"({"symbols": [{"name": "A", "children": [{"name": "me", "symbol": "A"}]}]})",
                "contains itself"},
        BadData{R"({"symbols": [{"name": "A", "shape": {"fill": "red", "box": [0, 0, 1, 1]}}]})",
                "shape.fill"},
        BadData{R"({"symbols": [{"name": "A"}, {"name": "A"}]})", "defined twice"},
        BadData{
            R"({"symbols": [{"name": "A", "class": "Known"}, {"name": "B", "class": "Known"}]})",
            "bound to symbol"},
        BadData{R"({"symbols": [{"name": "A",)", "malformed JSON"},
        BadData{R"({"symbols": [{"name": "A", "text": {"size": 3}}]})", "text.box"},
        // Numbers that no field can hold are errors where they stand, never cut down to fit.
        BadData{R"({"fps": 3e333})", "field 'fps': number 3e333 is out of range"},
        BadData{R"({"symbols": [{"name": "A", "frames": 4294967297}]})",
                "symbol 'A': field 'frames': number 4294967297"},
        BadData{
            R"({"symbols": [{"name": "A", "frames": 2, "labels": {"x": 18446744073709551615}}]})",
            "field 'labels.x': number 18446744073709551615"},
        BadData{
            R"({"symbols": [{"name": "A"}, {"name": "B", "children": [{"symbol": "A", "x": -1e999}]}]})",
            "symbol 'B': field 'children[0].x': number -1e999 is out of range"},
        BadData{R"({"symbols": [{"children": [{"symbol": "A", "x": 1e999}], "name": "A"}]})",
                "symbol '#1': field 'children[0].x'"},
        BadData{R"({"symbols": [{"name": "A", "frames": 2, "frameShapes": {"99999999999": {}}}]})",
                "field 'frameShapes.99999999999': frame 99999999999 is outside 1..2"},
        BadData{R"({"symbols": [{"name": "A", "frameShapes": {"": {}}}]})", "no frame labelled ''"},
        BadData{R"({"stage": {"height": 3}})", "field 'stage.width': is missing"}),
    [](const auto& i) { return testsupport::caseName(i.param.mentions); });

// A chain of symbols each holding the next: one deeper than the clip builder may go is an
// error naming where it starts, found without running out of stack however long the chain.
TEST(Data, SymbolsNestNoDeeperThanTheBound) {
  // Builds n symbols, S0 to S(n-1), each with the next as its only child. For n = 2, S0 holds S1
  // and S1 holds nothing.
  auto chain = [](std::size_t n) {
    std::string text = R"({"symbols": [)";
    for (std::size_t i = 0; i < n; ++i) {
      text += R"({"name": "S)" + std::to_string(i) + '"';
      // The last symbol gets no child; otherwise it would refer to a symbol that does not exist
      // and fail for that reason instead.
      if (i + 1 < n)
        text += R"(, "children": [{"name": "k", "symbol": "S)" + std::to_string(i + 1) + R"("}])";
      text += i + 1 < n ? "}," : "}";
    }
    return text + "]}";
  };
  // The bound itself must pass and one more must fail. The chain of 30000 checks that the search
  // does not recurse once per level.
  for (std::size_t n : {rt::kMaxNesting, rt::kMaxNesting + 1, std::size_t{30000}}) {
    rt::Library lib;
    // Outside the try block on purpose: a chain of any of these lengths must load, and only link()
    // may reject it.
    lib.load("levels/deep.json", chain(n));
    std::string msg;
    try {
      lib.link({});
    } catch (const rt::DataError& e) {
      msg = e.what();
    }
    if (n == rt::kMaxNesting) {
      EXPECT_EQ(msg, "") << n;
      continue;
    }
    // Checks the start of the message without fixing which symbol it names.
    EXPECT_NE(msg.find("levels/deep.json: symbol '"), std::string::npos) << n << ": " << msg;
    EXPECT_NE(msg.find("nest deeper than " + std::to_string(rt::kMaxNesting)), std::string::npos)
        << n << ": " << msg;
  }
}

// The label "two" stands for frame 2, so the span ["two", 3] becomes 2 to 3. Frames count from 1,
// which is why the first caption is read with shapeAt(1).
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
