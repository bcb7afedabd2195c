// The library loader and its cache: paths, order of reads, the cache, the
// end of every request, and page textures that come back after a lost GL
// context.

#include <gtest/gtest.h>

#include <stdexcept>

#include "TavraFixture.h"
#include "platform/core/ErrorBorder.h"
#include "tavra/tooles/TextureRestore.h"
#include "tavra/tooles/ZAssetManager.h"

namespace tavra_test {
namespace {

using tavra::LibPtr;
using tavra::ZAssetManager;

class ZAssetManagerTest : public TavraFixture {
 protected:
  ZAssetManager& zam() { return ZAssetManager::getInstance(); }
  // The files read so far, in order.
  std::vector<std::string> reads() const {
    // The manager keeps no list of reads for the tests, so they are taken from the log. The path
    // is whatever follows the first colon, so the text before it must not hold another one.
    std::vector<std::string> out;
    for (auto& l : lines("读取文件:")) out.push_back(l.substr(l.find(':') + 1));
    return out;
  }
  // A library file `file` whose `fileName` is `lib`, with pages of one region each.
  void writeLib(const std::string& file, const std::string& lib, std::vector<std::string> pages = {"p0"}) {
    // The file and the library inside it may have different names: the library goes to `file`,
    // while its pages go to a folder named `lib`. Page p0 gets a region pic_p0 of 4 × 4 in its top
    // left corner.
    writeLibrary("assets/equ_assets/" + file, library(lib, pages));
    for (auto& p : pages) writePage("assets/equ_assets/" + lib, p, {{"pic_" + p, 0, 0, 4, 4}});
  }
  LibPtr load(const std::string& file) {
    // The callback writes to this local by reference, which works because the request ends inside
    // loadStart(). The result stays null when the load fails.
    LibPtr got;
    zam().addLoad(file, {}, [&](const LibPtr& lib, const Value&) { got = lib; }, {}, {}, "/assets/equ_assets");
    zam().loadStart();
    return got;
  }
};

TEST_F(ZAssetManagerTest, PathsAreBuiltFromResDirFileDirAndName) {
  struct Case {
    std::string fileName, fileDir, resDir, path, type;
  };
  // An empty resDir or fileDir adds no slash. The type is cut from the whole path and not from the
  // file name, so the dot of a directory counts: /a.b/folder gives b/folder. A path whose only dot
  // is its first character gives dir.
  const Case cases[] = {{"x.zmc", "", "/res", "/res/x.zmc", "zmc"},
                        {"x.zmc", "", "/assets/equ_assets", "/assets/equ_assets/x.zmc", "zmc"},
                        {"x.zmc", "sub", "", "sub/x.zmc", "zmc"},
                        {"folder", "", "/a.b", "/a.b/folder", "b/folder"},
                        {".hidden", "", "", ".hidden", "dir"}};
  for (const auto& c : cases) {
    // Requests stay listed until they are disposed, so the list is emptied to let each case find
    // its own entry at index 0.
    zam().disposeAll();
    // The /res case leaves the directories out, which checks the default resDir as well.
    if (c.resDir == "/res")
      zam().addLoad(c.fileName);
    else
      zam().addLoad(c.fileName, c.fileDir, {}, {}, {}, c.resDir);
    // The entry is there as soon as addLoad returns; loadStart() is not needed for its path and
    // type.
    ASSERT_EQ(zam().loadv().size(), 1u);
    EXPECT_EQ(zam().loadv()[0]->path, c.path);
    EXPECT_EQ(zam().loadv()[0]->type, c.type) << c.path;
  }
}

TEST_F(ZAssetManagerTest, ALibraryLoadsWithItsPagesBesideItNamedByItsFileName) {
  writeLib("x.zmc", "xlib", {"p0", "p1", "p2"});
  auto lib = load("x.zmc");
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->path, "/assets/equ_assets/x.zmc");
  // Pages are read from the last to the first, and each description comes before its picture
  // because the description names the picture.
  const std::vector<std::string> expected = {
      "/assets/equ_assets/x.zmc",           "/assets/equ_assets/xlib/p2.xml", "/assets/equ_assets/xlib/p2.png",
      "/assets/equ_assets/xlib/p1.xml",     "/assets/equ_assets/xlib/p1.png", "/assets/equ_assets/xlib/p0.xml",
      "/assets/equ_assets/xlib/p0.png"};
  EXPECT_EQ(reads(), expected);
  for (auto name : {"pic_p0", "pic_p1", "pic_p2"}) EXPECT_TRUE(zam().getLibTexture("xlib", name)) << name;
  EXPECT_FALSE(zam().getLibTexture("xlib", "nothing"));
  EXPECT_FALSE(zam().getLibTexture("x", "pic_p0"));  // found by fileName, not by file
  // Reading the pages backwards does not reorder them: p1 is still at index 1, and its region
  // points to that page's texture.
  EXPECT_EQ(zam().getTextureObject("xlib", "pic_p1")->src_t, lib->imgArr[1].t);
}

TEST_F(ZAssetManagerTest, ASecondRequestComesBackAtOnceFromTheCache) {
  writeLib("x.zmc", "x");
  auto first = load("x.zmc");
  ASSERT_TRUE(first);
  // The count is taken after the first load, so a further read of the same file would show up as a
  // difference.
  const auto readsBefore = reads().size();
  LibPtr again;
  int progress = 0;
  zam().addLoad("x.zmc", {}, [&](const LibPtr& lib, const Value&) { again = lib; }, {}, {}, "/assets/equ_assets");
  EXPECT_EQ(again, first);  // inside addLoad
  // Nothing is left to load here, yet the queue still reports. Only calls with the value 1 are
  // counted, so one finished report is expected.
  zam().loadQueue([&](double p) { progress += p == 1; });
  EXPECT_EQ(progress, 1);  // before loadQueue returned
  EXPECT_EQ(reads().size(), readsBefore);
}

TEST_F(ZAssetManagerTest, QueuedLibrariesLoadInOrderAndProgressComesOnceAfterAll) {
  writeLib("a.zmc", "a");
  writeLib("b.zmc", "b");
  std::vector<std::string> order;
  for (auto f : {"a.zmc", "b.zmc"})
    zam().addLoad(f, {}, [&](const LibPtr& lib, const Value&) { order.push_back(lib->fileName); }, {}, {},
                  "/assets/equ_assets");
  int progress = 0;
  // The callback itself checks that both libraries have ended, so a progress report between a and
  // b would fail here.
  zam().loadQueue([&](double) {
    ++progress;
    EXPECT_EQ(order.size(), 2u);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(reads().front(), "/assets/equ_assets/a.zmc");
}

TEST_F(ZAssetManagerTest, TheOlderOfTwoLibrariesWithOneFileNameIsFound) {
  writeLib("one.zmc", "same");
  // This second file brings no pages of its own. Its fileName is also "same", so it uses the
  // folder that writeLib has just filled for one.zmc.
  writeLibrary("assets/equ_assets/two.zmc", library("same", {"p0"}));
  auto older = load("one.zmc");
  auto newer = load("two.zmc");
  ASSERT_TRUE(older && newer);
  // The cache tells requests apart by path, so two files give two objects even when their fileName
  // is equal. A lookup by name then has two candidates and takes the one loaded first.
  EXPECT_NE(older, newer);
  EXPECT_EQ(zam().getLibObj("same"), older);
}

TEST_F(ZAssetManagerTest, TwoRegionsNamedAlikeKeepTheFirst) {
  writeLibrary("assets/equ_assets/d.zmc", library("d", {"p0"}));
  // Both regions lie in one description. The rectangle 1, 2, 3, 4 has to survive; if the later one
  // replaced it, x would read 5 and the width 7.
  writePage("assets/equ_assets/d", "p0", {{"twin", 1, 2, 3, 4}, {"twin", 5, 6, 7, 8}});
  ASSERT_TRUE(load("d.zmc"));
  auto* o = zam().getTextureObject("d", "twin");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->rect.x, 1);
  EXPECT_EQ(o->rect.width, 3);
}

TEST_F(ZAssetManagerTest, RegionRectanglesAreInDisplayUnits) {
  Value lib = library("s", {"p0"});
  // Region numbers are divided by the library's scale: with 2, x 4 becomes 2 and the height 6
  // becomes 3.
  lib["scale"] = 2;
  writeLibrary("assets/equ_assets/s.zmc", lib);
  writePage("assets/equ_assets/s", "p0", {{"r", 4, 2, 8, 6}});
  ASSERT_TRUE(load("s.zmc"));
  auto* o = zam().getTextureObject("s", "r");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->rect.x, 2);
  EXPECT_EQ(o->rect.height, 3);
  EXPECT_EQ(o->t->region().width, 8);  // the view stays in page pixels
}

TEST_F(ZAssetManagerTest, AWebpPathIsReadAsBytesWhereverTheExtensionStands) {
  writeLibrary("assets/equ_assets/w.zmc", library("w", {"p0"}));
  // writePicture stores PNG data whatever the name says, so this page has .webp inside its path
  // and PNG bytes in the file, and must still give a texture.
  writePage("assets/equ_assets/w", "p0", {{"r", 0, 0, 2, 2}}, 8, 8, 0x00FF00FF, "p0.webp.png");
  ASSERT_TRUE(load("w.zmc"));
  EXPECT_EQ(zam().getLibObj("w")->imgArr[0].imagePath, "/assets/equ_assets/w/p0.webp.png");
  EXPECT_TRUE(zam().getLibTexture("w", "r"));
}

TEST_F(ZAssetManagerTest, EveryFailedRequestEndsAndLaterOnesStillLoad) {
  writeLib("good.zmc", "good");
  // Each broken library fails one step later than the one before: nopage has no description,
  // noimage has a description but no picture, and badimage has a picture that cannot be decoded.
  writeLibrary("assets/equ_assets/nopage.zmc", library("nopage", {"p0"}));
  writeLibrary("assets/equ_assets/noimage.zmc", library("noimage", {"p0"}));
  app.write("assets/equ_assets/noimage/p0.xml", "<a imagePath=\"p0.png\"/>");
  app.write("assets/equ_assets/badimage.zmc", "");
  writeLibrary("assets/equ_assets/badimage.zmc", library("badimage", {"p0"}));
  app.write("assets/equ_assets/badimage/p0.xml", "<a imagePath=\"p0.png\"/>");
  app.write("assets/equ_assets/badimage/p0.png", "not a picture");
  std::vector<std::pair<std::string, bool>> ends;
  // The name is captured by value, because the callbacks run in loadQueue(), after this loop and
  // its variable are gone.
  for (auto f : {"missing.zmc", "nopage.zmc", "noimage.zmc", "badimage.zmc", "folder", "good.zmc"})
    zam().addLoad(f, {}, [&ends, f](const LibPtr& lib, const Value&) { ends.emplace_back(f, lib != nullptr); },
                  {}, {}, "/assets/equ_assets");
  int progress = 0;
  zam().loadQueue([&](double) { ++progress; });
  // A failure calls the same callback as a success, but with a null library, and keeps its place
  // in the order of requests. Callers therefore have to test the pointer before they use it.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"missing.zmc", false}, {"nopage.zmc", false}, {"noimage.zmc", false},
      {"badimage.zmc", false}, {"folder", false},     {"good.zmc", true}};
  EXPECT_EQ(ends, expected);
  // Failed requests count as ended, so five failures neither hold back the progress report nor
  // repeat it.
  EXPECT_EQ(progress, 1);
  EXPECT_EQ(zam().loadv().size(), 1u);  // failures leave the cache, so a later request tries again
  EXPECT_EQ(lines("cannot load").size(), 5u);
  // The request for "folder" ends as a failure without a read of that path.
  for (const auto& r : reads()) EXPECT_NE(r, "/assets/equ_assets/folder");
}

TEST_F(ZAssetManagerTest, AThrowingCallbackIsLoggedAndTheQueueGoesOn) {
  writeLib("a.zmc", "a");
  writeLib("b.zmc", "b");
  std::vector<std::string> reported;
  // The handler has to be in place before loadStart(), since the listener throws during that call.
  platform::core::setUncaughtErrorHandler([&](const std::string& m) { reported.push_back(m); });
  bool second = false;
  zam().addLoad("a.zmc", {}, [](const LibPtr&, const Value&) { throw std::runtime_error("listener broke"); }, {},
                {}, "/assets/equ_assets");
  zam().addLoad("b.zmc", {}, [&](const LibPtr& lib, const Value&) { second = lib != nullptr; }, {}, {},
                "/assets/equ_assets");
  zam().loadStart();
  // The handler refers to the local `reported`, so it is taken away before the test can return and
  // leave it pointing at a dead variable.
  platform::core::setUncaughtErrorHandler({});
  EXPECT_TRUE(second);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("listener broke"), std::string::npos);
}

TEST_F(ZAssetManagerTest, PageTexturesReadTheirImageAgainAfterALostContext) {
  writeLib("r.zmc", "r");
  auto lib = load("r.zmc");
  ASSERT_TRUE(lib);
  const auto& page = lib->imgArr[0];
  ASSERT_TRUE(page.t && page.t->gpu());
  EXPECT_EQ(zam().getLibTexture("r", "pic_p0")->gpu(), page.t->gpu());  // regions are views on the page
  EXPECT_TRUE(page.tr);
  // The page's restore handler reads its image again, as the first load did.
  const tavra::TextureRestore restore(page.imagePath);
  // The page was red when it loaded. With a blue file in its place, a blue pixel proves that the
  // restore reads the file again and does not hand back kept pixels.
  writePicture("assets/equ_assets/r/p0.png", 8, 8, 0x0000FFFF);
  EXPECT_EQ(restore().at(0, 0), 0x0000FFFFu);
  std::filesystem::remove(app / "assets/equ_assets/r/p0.png");
  EXPECT_TRUE(restore().empty());  // a failed restore uploads nothing
}

TEST_F(ZAssetManagerTest, InMemoryLibrariesMakeTheirPagesWithoutEnteringTheCache) {
  platform::render::Pixels p(4, 4);
  std::fill(p.rgba.begin(), p.rgba.end(), 255);
  ASSERT_TRUE(platform::render::ImageCodec::writePng((app / "mem.png").string(), p));
  auto png = platform::runtime::Files::read((app / "mem.png").string());
  ASSERT_TRUE(png);
  Value lib = library("mem", {"p0"});
  // The page carries its picture as PNG bytes and its description as text, so the library needs no
  // files beside it.
  lib["imgArr"][std::size_t(0)]["imgBa"] = Value::bytes(*png);
  // The region's element is called r and leaves out x and y, and it must still be found by its
  // name.
  lib["imgArr"][std::size_t(0)]["xmlStr"] = R"(<a imagePath="x"><r name="dot" width="2" height="2"/></a>)";
  LibPtr got;
  zam().parseLib(lib, [&](const LibPtr& l, const Value&) { got = l; });
  ASSERT_TRUE(got);
  ASSERT_TRUE(got->ts);
  EXPECT_TRUE(got->ts->count("dot"));
  // A page made from bytes has no file to read again. Its bytes are dropped too once the page is
  // made, so they do not stay in memory beside the texture.
  EXPECT_FALSE(got->imgArr[0].tr);
  EXPECT_TRUE(got->imgArr[0].imgBa.empty());
  EXPECT_FALSE(zam().getLibObj("mem"));
}

TEST_F(ZAssetManagerTest, DisposingALibraryReleasesItsPagesAndItsEntry) {
  writeLib("a.zmc", "a");
  writeLib("b.zmc", "b");
  auto a = load("a.zmc");
  auto b = load("b.zmc");
  ASSERT_TRUE(a && b);
  // The test still holds `a`, so the object outlives the call and can be asked about its page.
  // What goes is the page's GPU storage and the cache entry; b keeps both until disposeAll().
  zam().disposeLib(a);
  EXPECT_FALSE(a->imgArr[0].t->gpu());
  EXPECT_FALSE(zam().getLibObj("a"));
  EXPECT_TRUE(zam().getLibObj("b"));
  zam().disposeAll();
  EXPECT_TRUE(zam().loadv().empty());
  EXPECT_FALSE(b->imgArr[0].t->gpu());
}

}  // namespace
}  // namespace tavra_test
