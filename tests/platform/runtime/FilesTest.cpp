/*
 * Exercises reading, replacing, listing and removing files, file URLs, folders that confine paths
 * to a root, and the start-up cleanup of the storage folder, all on real temporary directories.
 * Files takes any path and reports failure by an empty optional or an IoResult; Folder adds a root
 * and a writable flag, and AppFolders pairs a read-only app folder with a writable storage folder.
 * Several tests change state of the whole process, such as settings, the file size limit, signal
 * handling or environment variables, and put it back so that later tests are not affected.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "platform/core/Context.h"
#include "platform/core/Settings.h"
#include "platform/runtime/AppFolders.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Folder.h"
#include "support/TempDir.h"

namespace platform::runtime {
namespace {
namespace fs = std::filesystem;
using test_support::TempDir;

std::string text(const std::optional<Bytes>& b) { return b ? std::string(b->begin(), b->end()) : "<none>"; }

TEST(Files, ReadGivesNoneForMissingAndEmptyBytesForEmpty) {
  TempDir dir;
  EXPECT_FALSE(Files::read(dir / "missing").has_value());
  // An empty file must stay distinct from a missing one: the optional holds a value, and that
  // value has no bytes.
  ASSERT_TRUE(Files::write(dir / "empty", std::string_view()));
  auto empty = Files::read(dir / "empty");
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->empty());
}

// "-p" takes any path: what is no regular file, or is too large, is refused
// at once, without blocking and without reading it dry.
TEST(Files, ReadTakesOnlyRegularFilesWithinTheSizeLimit) {
  // The size limit is a setting of the current Context. This reset starts from the defaults, and
  // the one at the end drops the tiny limit again.
  core::Context::current().reset();
  TempDir dir;
  const auto fifo = dir.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_TRUE(Files::write(dir.path() / "small", std::string(1000, 's')));
  ASSERT_TRUE(Files::write(dir.path() / "large", std::string(3000, 'l')));
  // The setting is in MiB and may be a fraction. to_string keeps six decimals, so this is
  // "0.001907", about 1999 bytes: above the 1000-byte file and below the 3000-byte one.
  core::Settings::instance().set("maxFileMiB", std::to_string(2000.0 / (1024 * 1024)));
  struct Case {
    std::filesystem::path path;
    bool reads;
  };
  // The pipe has no writer, so an ordinary blocking open would wait forever, and /dev/zero has no
  // end. /dev/null would read as empty, but it is a device and is refused all the same.
  const Case cases[] = {
      {dir.path() / "small", true}, {dir.path() / "large", false}, {fifo, false},
      {"/dev/zero", false},         {"/dev/null", false},          {dir.path(), false},
  };
  for (const Case& c : cases) {
    // Starts as a failure, so ok() after a successful read proves that read set the result itself.
    IoResult error = IoResult::failure("unread");
    auto bytes = Files::read(c.path, &error);
    EXPECT_EQ(bytes.has_value(), c.reads) << c.path;
    EXPECT_EQ(error.ok(), c.reads) << c.path << ": a refusal says why";
  }
  core::Context::current().reset();
  // With the setting gone the default applies: 256 MiB, or 268435456 bytes.
  EXPECT_EQ(Files::maxReadBytes(), std::size_t(256) << 20);
}

TEST(Files, WriteReplacesTheWholeFileAndCreatesFolders) {
  TempDir dir;
  fs::path file = dir / "a/b/c.bin";
  // The first content is the longer one: a write over the old bytes without truncation would leave
  // its tail behind "short". Neither a nor a/b exists before this call.
  ASSERT_TRUE(Files::write(file, "a longer first content"));
  ASSERT_TRUE(Files::write(file, "short"));
  EXPECT_EQ(text(Files::read(file)), "short");
  // Only the file itself is left: no temporary files beside it.
  EXPECT_EQ(Files::list(dir / "a/b"), std::vector<std::string>{"c.bin"});
}

TEST(Files, WriteWithoutCreatingParentsFailsAndSaysSo) {
  TempDir dir;
  IoResult r = Files::write(dir / "nope/x", "x", {.createParents = false});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error().find("nope"), std::string::npos);
}

// A write that fails half-way (here: the file size limit stops it) must leave
// the old file exactly as it was and no temporary file behind.
TEST(Files, FailedWriteLeavesTheOldFileUntouched) {
  TempDir dir;
  fs::path file = dir / "experiment.noteVO";
  ASSERT_TRUE(Files::write(file, "old!"));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // With SIGXFSZ ignored, a write past the limit returns an error to the caller instead of ending
  // the process.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so an unprivileged process can raise the
  // soft one back to the saved value. Of the 5000 bytes written below, at most 1000 fit.
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  IoResult r = Files::write(file, std::string(5000, 'n'));
  // The limit and the handler go back before the checks, so that test output sent to a file does
  // not run into the 1000-byte limit as well.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error().empty());
  EXPECT_EQ(text(Files::read(file)), "old!");
  EXPECT_EQ(Files::list(dir.path()), std::vector<std::string>{"experiment.noteVO"});
}

// Past the file-size limit the default signal would end the program; the
// write fails instead, as on a full disk, and the earlier file stays. In a
// child process, so that a failure ends only the child.
TEST(FilesDeathTest, AWritePastTheFileSizeLimitFailsWithoutTheSignal) {
  TempDir dir;
  const fs::path file = dir / "experiment.noteVO";
  ASSERT_TRUE(Files::write(file, "old!"));
  // The child sets the default signal action itself, so an ignored SIGXFSZ inherited from the
  // parent cannot hide a failure. Exit code 0 needs both a failed write and an intact old file
  // with nothing beside it; death by the signal is no normal exit and does not match. std::exit
  // runs no destructors of local objects, so the child leaves the directory to the parent.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1000;
        setrlimit(RLIMIT_FSIZE, &small);
        const IoResult r = Files::write(file, std::string(5000, 'n'));
        const bool intact = text(Files::read(file)) == "old!" && Files::list(dir.path()).size() == 1;
        std::exit(!r.ok() && intact ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Files, ListIsSortedByNameAndHoldsFilesAndFolders) {
  TempDir dir;
  for (const char* name : {"b.noteVO", "a.noteVO", "C", ".hidden", "10", "9"})
    ASSERT_TRUE(Files::write(dir / name, "x"));
  ASSERT_TRUE(Files::createDirectories(dir / "sub.noteVO"));
  // The order is by byte value: the dot, then digits, capitals and small letters. Names are
  // compared as text, so "10" comes before "9".
  EXPECT_EQ(Files::list(dir.path()),
            (std::vector<std::string>{".hidden", "10", "9", "C", "a.noteVO", "b.noteVO", "sub.noteVO"}));
  // A missing folder lists as empty, so callers cannot tell the two apart from the list alone.
  EXPECT_TRUE(Files::list(dir / "missing").empty());
  EXPECT_TRUE(Files::isHidden(dir / ".hidden"));
  EXPECT_FALSE(Files::isHidden(dir / "a.noteVO"));
  EXPECT_TRUE(Files::isDirectory(dir / "sub.noteVO"));
}

TEST(Files, RemoveDeletesAndReportsAMissingFile) {
  TempDir dir;
  ASSERT_TRUE(Files::write(dir / "guestID", "x"));
  EXPECT_TRUE(Files::remove(dir / "guestID"));
  EXPECT_FALSE(Files::exists(dir / "guestID"));
  EXPECT_FALSE(Files::remove(dir / "guestID"));
}

TEST(Files, FileUrls) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  // The scheme matches in any letter case, and localhost counts as no host. A plain path passes
  // through unchanged, percent signs not being an issue here. Refused are another host, an escape
  // cut short ("%2") and an encoded NUL, which would end the path early in C calls.
  const Case cases[] = {
      {"file:///home/u/a%20b.jpg", "/home/u/a b.jpg"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"FILE:///tmp/%E6%B5%8B.png", "/tmp/\xE6\xB5\x8B.png"},
      {"/plain/path", "/plain/path"},
      {"file://otherhost/tmp/x", std::nullopt},
      {"file:///tmp/bad%2", std::nullopt},
      {"file:///tmp/nul%00x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Files::pathFromUrl(c.in), c.out) << c.in;
  // An unescaped # would start the URL's fragment and cut the name, so it becomes %23.
  EXPECT_EQ(Files::fileUrl("/tmp/a b#1.png"), "file:///tmp/a%20b%231.png");
  // The percent sign in the name must itself be encoded, or decoding would take it for the start
  // of an escape.
  EXPECT_EQ(Files::pathFromUrl(Files::fileUrl("/tmp/测 %.png")), "/tmp/测 %.png");
}

TEST(Folder, PathsThatLeaveTheFolderAreRefused) {
  TempDir dir;
  fs::path root = dir / "storage";
  ASSERT_TRUE(Files::createDirectories(root / "adimg"));
  ASSERT_TRUE(Files::write(dir / "outside.txt", "secret"));
  // Both links look like ordinary subfolders in the path text. Only resolving them shows that
  // link-out leads to the parent and link-in stays inside.
  fs::create_directory_symlink(dir.path(), root / "link-out");
  fs::create_directory_symlink(root / "adimg", root / "link-in");
  Folder folder(root, true);

  struct Case {
    std::string path;
    bool allowed;
  };
  // Steps upward are allowed while the result stays inside, and so is an absolute path below the
  // root; the empty path is the root itself. The explicit length 3 keeps the NUL in the last
  // string, which would otherwise end at "a".
  const Case cases[] = {
      {"adimg/picObj.dat", true},
      {"adimg/./../adimg/qxadv.jpg", true},
      {(root / "adimg/picObj.dat").string(), true},
      {"", true},
      {"link-in/x", true},
      {"../outside.txt", false},
      {"adimg/../../outside.txt", false},
      {(dir / "outside.txt").string(), false},
      {"/etc/passwd", false},
      {"link-out/outside.txt", false},
      {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) EXPECT_EQ(folder.contains(c.path), c.allowed) << c.path;

  // The operations must apply the same rule as contains(); the file outside is read directly
  // afterwards to prove that nothing touched it.
  EXPECT_FALSE(folder.read("../outside.txt").has_value());
  EXPECT_FALSE(folder.write("../outside.txt", "overwritten"));
  EXPECT_FALSE(folder.remove("link-out/outside.txt"));
  EXPECT_EQ(text(Files::read(dir / "outside.txt")), "secret");
}

TEST(Folder, WorksInsideAndAReadOnlyFolderRefusesChanges) {
  TempDir dir;
  Folder storage(dir / "s", true);
  ASSERT_TRUE(storage.write("7/123.noteVO", "record"));
  EXPECT_TRUE(storage.isDirectory("7"));
  EXPECT_EQ(storage.list("7"), std::vector<std::string>{"123.noteVO"});
  EXPECT_EQ(text(storage.read("7/123.noteVO")), "record");
  EXPECT_TRUE(storage.remove("7/123.noteVO"));
  // The empty path names the root, which counts as inside, but the root itself may not be removed.
  EXPECT_FALSE(storage.remove(""));

  // A second Folder on the same directory, this time not writable: it sees what the first one
  // made, and each change is refused.
  Folder app(dir / "s", false);
  EXPECT_TRUE(app.exists("7"));
  IoResult r = app.write("conf/x.xml", "x");
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(app.createDirectories("new"));
  EXPECT_FALSE(app.remove("7"));
}

// Sets an environment variable for the lifetime of the object, or unsets it when the value is
// null, and then restores the earlier state. Objects for the same name must end in reverse order,
// as nested scopes do.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Copied before the change below, because setenv and unsetenv may invalidate the pointer that
    // getenv returned.
    if (old) old_ = old;
    had_ = old != nullptr;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::string old_;
  // Tells a variable that was not set from one that was set to an empty string; old_ is empty in
  // both cases.
  bool had_ = false;
};

// A kill during a save leaves the hidden temporary file: the next start
// removes it once it is old enough to belong to no save in flight.
TEST(AppFolders, InitRemovesStaleTemporaryFilesOfKilledSaves) {
  TempDir storage;
  namespace fs = std::filesystem;
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Case {
    fs::path path;
    bool stale;  // old enough
    bool removed;
  };
  // A temporary name is a dot, the file's name, ".tmp-" and six characters. "toolong7" has eight,
  // so that file stays although it is hidden and old. Both the storage root and a subfolder are
  // covered.
  const Case cases[] = {
      {"0/.1425859200000.noteVO.tmp-a1B2c3", true, true},
      {".userData.tmp-ZZ9zz9", true, true},
      {"0/.1425859200001.noteVO.tmp-d4E5f6", false, false},  // a save in flight
      {"0/1425859200000.noteVO", true, false},
      {"0/.hidden-note", true, false},
      {"0/.x.tmp-toolong7", true, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Files::write(storage.path() / c.path, std::string("bytes")));
    // The time is set after the write, which would otherwise renew it.
    if (c.stale) fs::last_write_time(storage.path() / c.path, old);
  }
  AppFolders folders;
  ASSERT_TRUE(folders.init("", storage.path().string()));
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(storage.path() / c.path), c.removed) << c.path;
}

TEST(AppFolders, DefaultsFollowTheDataHomeRule) {
  // HOME is fixed for the whole test, while each block below sets XDG_DATA_HOME anew. An absolute
  // value is used as the base, giving /data/labbench; a relative or unset one falls back to
  // .local/share under HOME.
  EnvVar home("HOME", "/home/student");
  {
    EnvVar xdg("XDG_DATA_HOME", "/data");
    EXPECT_EQ(AppFolders::defaultStorageDir(), "/data/labbench");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(AppFolders::defaultStorageDir(), "/home/student/.local/share/labbench");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(AppFolders::defaultStorageDir(), "/home/student/.local/share/labbench");
  }
  EXPECT_EQ(fs::path(AppFolders::defaultAppDir()).filename(), "app");
}

TEST(AppFolders, InitTakesTheCommandLineFoldersAndMakesTheStorage) {
  core::Context::current().reset();
  TempDir dir;
  AppFolders& folders = AppFolders::instance();
  // Neither folder exists yet. init must create the storage folder together with its parent
  // "store".
  ASSERT_TRUE(folders.init((dir / "app").string(), (dir / "store/deep").string()));
  EXPECT_TRUE(Files::isDirectory(dir / "store/deep"));
  EXPECT_FALSE(folders.app().writable());
  EXPECT_TRUE(folders.storage().writable());
  // The address is only mapped to a path: no such file has been written here.
  EXPECT_EQ(folders.nativePathOf("app:/conf/version.xml"), (dir / "app/conf/version.xml").string());
  EXPECT_EQ(folders.nativePathOf("app-storage:/userData"), (dir / "store/deep/userData").string());
  // Two steps up from store/deep leave the storage root, so there is no path to give. The file URL
  // below names a place outside both folders and is still mapped.
  EXPECT_EQ(folders.nativePathOf("app-storage:/../../escape"), std::nullopt);
  EXPECT_EQ(folders.nativePathOf("file:///tmp/a%20b"), "/tmp/a b");
  core::Context::current().reset();
}

}  // namespace
}  // namespace platform::runtime
