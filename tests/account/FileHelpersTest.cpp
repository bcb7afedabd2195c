/*
 * Checks the helpers that keep records and bytes in files, clone records and load replies over
 * HTTP. The file tests work below the fixture's storage folder, writing through FileUtil and
 * reading back, and also try paths that lead out of it. The loader tests send forms to the
 * loopback server and wait in run() for the events. There the handlers are added after load(), so
 * the tests count on no event being raised before run().
 */
#include <filesystem>

#include "AccountFixture.h"
#include "physics/utils/DisplayUtil.h"
#include "physics/utils/FileUtil.h"
#include "physics/utils/TURLLoader.h"

using namespace physics;
using platform::core::Value;

namespace {
class FileHelpersTest : public AccountFixture {
 protected:
  std::string inStorage(const std::string& rest) const { return (storageDir / rest).string(); }
};
}  // namespace

TEST_F(FileHelpersTest, RecordsAndBytesGoIntoMissingFoldersAndComeBackWhole) {
  const std::string path = inStorage("adimg/deeper") + "/picObj.dat";
  EXPECT_TRUE(FileUtil::readObj(path).isNull()) << "a missing folder reads as no file";
  EXPECT_FALSE(FileUtil::loadFileBytes(path));

  // A number and a non-ASCII text together show that types and UTF-8 survive the trip through the
  // file.
  Value record = Value::object();
  record["num"] = 3;
  record["name"] = "广告";
  ASSERT_TRUE(FileUtil::writeObj(path, record));
  EXPECT_EQ(FileUtil::readObj(path), record);

  const std::string pic = inStorage("adimg") + "/qxadv.jpg";
  ASSERT_TRUE(FileUtil::writeBytes(pic, {1, 2, 3, 4, 5, 6}));
  // The second write is shorter than the first on purpose: if the file were not truncated, 3, 4,
  // 5, 6 would remain behind 9, 8.
  ASSERT_TRUE(FileUtil::writeBytes(pic, {9, 8}));
  EXPECT_EQ(*FileUtil::loadFileBytes(pic), (platform::runtime::Bytes{9, 8})) << "only the new bytes stay";

  // Bytes that are no record read as none, as a missing file does.
  EXPECT_TRUE(FileUtil::readObj(pic).isNull());
}

TEST_F(FileHelpersTest, PathsOutsideTheStorageFolderAreNeitherReadNorWritten) {
  // A sibling of the storage folder, named after it so that parallel runs with their own folders
  // don't meet. It is reached once through ".." and once by its absolute path.
  const std::filesystem::path outside =
      storageDir.parent_path() / ("lb_outside_" + storageDir.filename().string());
  for (const std::string& path : {inStorage("../" + outside.filename().string()), outside.string()}) {
    EXPECT_FALSE(FileUtil::writeObj(path, Value(1))) << path;
    EXPECT_FALSE(FileUtil::writeBytes(path, {1})) << path;
    EXPECT_FALSE(std::filesystem::exists(outside)) << path;
    EXPECT_TRUE(FileUtil::readObj(path).isNull());
  }
}

TEST_F(FileHelpersTest, ACloneIsIndependentOfItsRecord) {
  Value record = Value::object();
  record["url"] = "http://x";
  record["n"] = 2;
  Value copy = DisplayUtil::cloneObject(record);
  copy["oriData"] = Value::null();
  copy["n"] = 5;
  EXPECT_FALSE(record.has("oriData"));
  EXPECT_EQ(record["n"].toNumber(), 2);
  EXPECT_EQ(copy["url"].asString(), "http://x");
  // A value that is no record still yields an object, so callers can set fields on the clone
  // without checking.
  EXPECT_TRUE(DisplayUtil::cloneObject(Value(7)).isObject());
}

// Both requests are under way before run(), so a record or reply shared between loaders would show
// up as a mixed pair such as "obj a|reply b".
TEST_F(FileHelpersTest, TwoLoadersInFlightEachHandTheirOwnRecordToTheirOwnHandler) {
  reply("/a", "reply a");
  reply("/b", "reply b");
  std::vector<std::string> seen;
  for (const char* name : {"a", "b"}) {
    auto loader = TURLLoader::create();
    loader->obj = Value(std::string("obj ") + name);
    loader->load(platform::runtime::HttpRequest::postForm(server.url(std::string("/") + name), {}));
    loader->addEventListener(TURLLoader::COMPLETE, [&seen](TURLLoader& target) {
      seen.push_back(target.obj.asString() + "|" + target.data);
    });
    loader->addEventListener(TURLLoader::IO_ERROR, [&seen](TURLLoader&) { seen.push_back("failed"); });
  }
  run();
  // The replies may arrive in either order, so the results are sorted before comparing.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"obj a|reply a", "obj b|reply b"}));

  // A failure raises only "ioError", with the caller's record still there.
  server.stop();
  auto loader = TURLLoader::create();
  loader->obj = Value("mine");
  // Both handlers append to one string, so a second event after the first would show up too.
  std::string outcome;
  loader->load(platform::runtime::HttpRequest::postForm(server.url("/a"), {}));
  loader->addEventListener(TURLLoader::COMPLETE, [&](TURLLoader&) { outcome += "complete"; });
  loader->addEventListener(TURLLoader::IO_ERROR,
                           [&](TURLLoader& t) { outcome += "ioError:" + t.obj.asString(); });
  run();
  EXPECT_EQ(outcome, "ioError:mine");
}
