/*
 * Checks loading and writing of whole files against a real folder on disk. The fixture makes a
 * temporary folder before each test and deletes it with its contents afterwards, so a test may
 * leave its files behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "physics/utils/FileLoadUtil.h"

using physics::FileLoadUtil;
namespace fs = std::filesystem;

namespace {
class FileLoadUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs going on at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("lb_fileload_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};
FileLoadUtil::Bytes bytes(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

TEST_F(FileLoadUtilTest, MissingEmptyAndOverwrittenFiles) {
  EXPECT_FALSE(FileLoadUtil::load((dir / "nothing").string()));

  std::ofstream(dir / "empty").close();
  auto empty = FileLoadUtil::load((dir / "empty").string());
  // An empty file is a result holding no bytes, unlike the missing file above, which gives no
  // result.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  auto target = (dir / "sub" / "data.bin").string();
  ASSERT_TRUE(FileLoadUtil::write(bytes("a much longer first content"), target));
  // Shorter than the first content, so leftover bytes of the old file would show up.
  ASSERT_TRUE(FileLoadUtil::write(bytes("new"), target));
  EXPECT_EQ(FileLoadUtil::load(target), bytes("new"));
  EXPECT_EQ(FileLoadUtil::load("file://" + target), bytes("new"));
}

TEST_F(FileLoadUtilTest, HiddenFilesAreNotWrittenAndFailuresAreReported) {
  auto hidden = (dir / ".secret").string();
  auto r = FileLoadUtil::write(bytes("x"), hidden);
  EXPECT_FALSE(r);
  EXPECT_FALSE(fs::exists(hidden));

  // A folder stands where the file should go: the write fails and says so.
  fs::create_directories(dir / "taken");
  auto blocked = FileLoadUtil::write(bytes("x"), (dir / "taken").string());
  EXPECT_FALSE(blocked);
  EXPECT_FALSE(blocked.error().empty());
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
}
