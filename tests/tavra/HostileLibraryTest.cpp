// Library files from outside the program: a hostile one opens nothing,
// ends its request with an error and leaves the loader serving later ones.

#include <gtest/gtest.h>

#include "TavraFixture.h"
#include "tavra/tooles/LibraryFile.h"
#include "tavra/tooles/ZAssetManager.h"

namespace tavra_test {
namespace {

using tavra::LibraryFile;
using tavra::ZAssetManager;

TEST(LibraryFileTest, PathsFromContentMustBeRelativeAndStayDown) {
  struct Case {
    const char* path;
    bool ok;
  };
  // Both kinds of slash and a drive letter count as absolute. "a..b" climbs nowhere and is still
  // refused, so the rule is stricter than resolving the path and looking where it ends.
  const Case cases[] = {{"bang", true},          {"pages/p0", true},  {"", false},
                        {"/etc/passwd", false},  {"\\x", false},      {"C:/x", false},
                        {"../x", false},         {"a/../../x", false}, {"a..b", false}};
  for (const auto& c : cases) EXPECT_EQ(LibraryFile::isSafePath(c.path), c.ok) << c.path;
}

// The second region's element is called "any" and is taken like the first, so the element's name
// plays no part. Its absent width reads as 0 and is no error.
TEST(LibraryFileTest, AtlasRegionsKeepDocumentOrderAndMissingAttributesReadZero) {
  auto atlas = LibraryFile::parseAtlas(
      R"(<a imagePath="p.png"><r name="one" x="1" y="2" width="3" height="4"/><any name="two"/></a>)");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->imagePath, "p.png");
  ASSERT_EQ(atlas->regions.size(), 2u);
  EXPECT_EQ(atlas->regions[0].name, "one");
  EXPECT_EQ(atlas->regions[0].height, 4);
  EXPECT_EQ(atlas->regions[1].width, 0);
  std::string error;
  // Two different failures: well-formed XML whose image path climbs out, then text that is not XML
  // at all.
  EXPECT_FALSE(LibraryFile::parseAtlas(R"(<a imagePath="../../p.png"/>)", &error));
  EXPECT_FALSE(LibraryFile::parseAtlas("<a", &error));
}

class HostileLibraryTest : public TavraFixture {
 protected:
  // Loads `relative` and gives whether a library came back.
  bool loads(const std::string& fileName) {
    // Two flags, because a callback given a null library is a proper ending while a callback that
    // never runs is not.
    bool called = false, got = false;
    ZAssetManager::getInstance().addLoad(fileName, {}, [&](const tavra::LibPtr& lib, const Value&) {
      called = true;
      got = lib != nullptr;
    }, {}, {}, "/assets/equ_assets");
    // The request has to end inside this call: the flags are read straight after it, and the
    // callback holds references to these locals.
    ZAssetManager::getInstance().loadStart();
    EXPECT_TRUE(called) << fileName << ": the request must end";
    return got;
  }
};

TEST_F(HostileLibraryTest, BadCountsDeepNestingAndBadPathsOpenNothing) {
  // A real file for the climbing path to aim at, so that the refusal does not come merely from
  // there being nothing to find.
  outside.write("secret.xml", "<a imagePath=\"secret.png\"/>");
  const std::string escape = "../../../../../../../../.." + outside.string() + "/secret";

  Value manyPages = library("many");
  for (int i = 0; i < 65; ++i) manyPages["imgArr"].push(page("p" + std::to_string(i)));
  // By the rule of 1 + frameNum frames for a key frame, this single record would ask for about a
  // billion frames.
  Value longLayer = library("long");
  longLayer["mcObjs"]["root"]["layers"][std::size_t(0)].push(Value::object());
  longLayer["mcObjs"]["root"]["layers"][std::size_t(0)][std::size_t(0)]["frameNum"] = 1e9;
  // 2e9 still fits a 32-bit int (the largest is 2147483647), so the count has to be refused for
  // its size and not for failing to convert.
  Value hugeClip = library("huge");
  hugeClip["mcObjs"]["root"]["totalFrame"] = 2e9;
  Value deep = library("deep");
  // The first array and 40 wrappings make 41 arrays, one inside the other.
  Value nest = Value::array();
  for (int i = 0; i < 40; ++i) nest = Value::array({nest});
  deep["mcObjs"]["root"]["scriptObj"] = nest;
  // Here the file name is plain and the library's own name inside the record does the climbing.
  Value badName = library("../../x");
  Value absolutePage = library("abs", {"/etc/hosts"});
  Value escapingPage = library("esc", {escape});
  Value zeroScale = library("zero");
  zeroScale["scale"] = 0;

  const std::pair<const char*, Value> cases[] = {
      {"many.zmc", manyPages},  {"long.zmc", longLayer},      {"huge.zmc", hugeClip},
      {"deep.zmc", deep},       {"badName.zmc", badName},     {"abs.zmc", absolutePage},
      {"esc.zmc", escapingPage}, {"zero.zmc", zeroScale}};
  for (const auto& [file, lib] : cases) writeLibrary(std::string("assets/equ_assets/") + file, lib);
  app.write("assets/equ_assets/garbage.zmc", "\x0a\x0b\x01\xff\xff\xff\xff");

  // The cases go through the same manager one after another, so each load also shows that the
  // refusal before it left the loader working.
  for (const auto& [file, lib] : cases) {
    EXPECT_FALSE(loads(file)) << file;
    EXPECT_FALSE(lines("cannot load /assets/equ_assets/" + std::string(file)).empty()) << file;
  }
  EXPECT_FALSE(loads("garbage.zmc"));
  // Only the library files themselves were read: no page of any of them.
  for (const auto& l : lines("读取文件:")) EXPECT_NE(l.find(".zmc"), std::string::npos) << l;
  // Nine refused requests must leave nothing waiting in the loader.
  EXPECT_TRUE(ZAssetManager::getInstance().loadv().empty());
}

// The page name "p0" is acceptable, so the load gets as far as reading the page's XML, and only
// there meets the bad path. The log line is checked because a null library alone would not tell
// this refusal from an image that is simply not there.
TEST_F(HostileLibraryTest, APageImageOutsideTheFolderIsRefused) {
  writeLibrary("assets/equ_assets/img.zmc", library("img", {"p0"}));
  app.write("assets/equ_assets/img/p0.xml", "<a imagePath=\"../../../outside.png\"/>");
  EXPECT_FALSE(loads("img.zmc"));
  EXPECT_FALSE(lines("bad imagePath").empty());
}

}  // namespace
}  // namespace tavra_test
