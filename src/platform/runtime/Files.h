#pragma once
// Files: whole-file operations on native paths. These take any path the
// user gives ("-p FILE", a picked picture); paths built from data go through
// a Folder, which keeps them inside it.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/IoResult.h"

namespace platform::runtime {

using Bytes = std::vector<std::uint8_t>;

struct WriteOptions {
  // Create missing folders on the way to the file.
  bool createParents = true;
  // Permission bits of a new file (before the umask): owner-only files such as
  // the automation file pass 0600.
  mode_t mode = 0644;
};

class Files {
 public:
  static bool exists(const std::filesystem::path& path);
  static bool isDirectory(const std::filesystem::path& path);
  // A dot file: its name begins with ".".
  static bool isHidden(const std::filesystem::path& path);
  // The names of the folder's direct entries (files and folders), sorted by
  // name byte by byte; empty when the folder is missing.
  static std::vector<std::string> list(const std::filesystem::path& folder);
  // Creates the folder and any missing parent; fine when it exists.
  static IoResult createDirectories(const std::filesystem::path& folder);
  // Deletes a file or an empty folder; a missing one is a failure.
  static IoResult remove(const std::filesystem::path& path);

  // The whole file. None when it is missing or cannot be read; in the latter
  // case `error` (when given) says why. Only regular files are read (a device
  // or a FIFO is refused without waiting), and none larger than
  // maxReadBytes().
  static std::optional<Bytes> read(const std::filesystem::path& path, IoResult* error = nullptr);
  // The largest file read() takes: the `maxFileMiB` setting, by default
  // kDefaultMaxReadMiB (far above any experiment, below what a slip such as
  // "-p /dev/zero" would cost).
  // A larger setting is held at kMaxReadBytesCeiling (the decoders take
  // sizes as int), a smaller one at one byte.
  static constexpr double kDefaultMaxReadMiB = 256;
  static constexpr std::size_t kMaxReadBytesCeiling = 0x7fffffff;
  static std::size_t maxReadBytes();
  static std::optional<std::string> readText(const std::filesystem::path& path);

  // A write past the process's file-size limit (ulimit -f) would end the
  // program with SIGXFSZ; ignored, the write fails with EFBIG and the save
  // fails as on a full disk. Called by write() and once at start-up, so that
  // every writer of the program is covered.
  static void ignoreFileSizeSignal();

  // Replaces the whole file atomically: the bytes go to a temporary file
  // beside it, are flushed to the disk, and the temporary file is renamed over
  // the target. On any failure the old file stays as it was.
  static IoResult write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        const WriteOptions& options = {});
  static IoResult write(const std::filesystem::path& path, std::string_view text,
                        const WriteOptions& options = {});

  // "file:///a/b%20c" -> "/a/b c"; a text that is no file URL is returned
  // unchanged (it is taken as a native path). Gives none for a file URL of
  // another host or with a bad escape.
  static std::optional<std::string> pathFromUrl(std::string_view urlOrPath);
  // The "file://" URL of an absolute path, with the characters that URLs
  // cannot carry escaped.
  static std::string fileUrl(const std::filesystem::path& path);

  // The hidden file write() fills before renaming it over the target:
  // "." + the file's name + kTemporaryMark + six characters.
  static constexpr const char* kTemporaryMark = ".tmp-";
  static bool isTemporaryName(const std::string& name);
  // Removes the temporary files that write() left under `folder` (the
  // program was killed during a save) once older than `age`, so that a
  // save in flight elsewhere keeps its own; returns how many went. Looks
  // kTemporarySearchDepth folders deep (the storage's user folders).
  static constexpr int kTemporarySearchDepth = 2;
  static std::size_t removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::seconds age);

  // The running program's own file (from /proc/self/exe), or empty.
  static std::filesystem::path executablePath();
};

}  // namespace platform::runtime
