/*
 * Reads, writes, lists and deletes files on native paths, and converts between paths and file
 * URLs. Failures come back as an IoResult, an empty optional or a plain false, because the
 * filesystem calls use their error_code forms. Reading is bounded by maxReadBytes(), both before
 * and while the bytes arrive. Writing fills a hidden temporary file and renames it over the
 * target; removeStaleTemporaries() recognises such leftovers by the name pattern that write()
 * builds, so the two must change together.
 */
#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/core/CheckedInt.h"
#include "platform/core/Settings.h"

namespace platform::runtime {
namespace fs = std::filesystem;

namespace {
// Takes the error number as an argument because a close() between the failure and the message may
// change errno.
std::string describe(const fs::path& path, const char* what, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The prefix must be given in lower case, since only the text is lowered: "FILE:/a" matches
// "file:".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Writes every byte, retrying short writes and interrupted calls. A write
// that takes nothing (no room left) fails rather than spinning.
bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      // A write of zero bytes does not set errno, and write() builds its message from it.
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

bool Files::isTemporaryName(const std::string& name) {
  // ".a.tmp-Ab12Cd" has 13 characters with the mark at 2, and 13 - 2 - 5 leaves the six random
  // ones. A mark at 1 would mean an empty file name, which write() refuses, so it does not count.
  const std::size_t mark = name.rfind(kTemporaryMark);
  return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
         name.size() - mark - std::strlen(kTemporaryMark) == 6;
}

std::size_t Files::removeStaleTemporaries(const fs::path& folder, std::chrono::seconds age) {
  std::size_t removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // Symbolic links are not followed: only the folder's own files go.
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Direct entries have depth 0. Entries at depth 2 are still examined, but folders found there
    // are not entered.
    if (it.depth() >= kTemporarySearchDepth) it.disable_recursion_pending();
    std::error_code e;
    if (it->is_symlink(e) || !it->is_regular_file(e) || !isTemporaryName(it->path().filename().string()))
      continue;
    const auto written = it->last_write_time(e);
    // A file whose time cannot be read is kept, as is one younger than `age`, which may belong to
    // a save still running.
    if (e || now - written < age) continue;
    if (fs::remove(it->path(), e)) ++removed;
  }
  return removed;
}

bool Files::exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::isDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::isHidden(const fs::path& path) {
  std::string name = path.filename().string();
  return !name.empty() && name[0] == '.' && name != "." && name != "..";
}

std::vector<std::string> Files::list(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  // The file system gives entries in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

IoResult Files::createDirectories(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An error does not matter when the folder is there after all, for instance because another
  // process made it meanwhile.
  if (ec && !isDirectory(folder))
    return IoResult::failure("cannot create " + folder.string() + ": " + ec.message());
  return IoResult::success();
}

IoResult Files::remove(const fs::path& path) {
  std::error_code ec;
  // fs::remove() returns false both on an error and for a missing path; in the second case `ec`
  // stays clear, hence the two messages.
  if (!fs::remove(path, ec))
    return IoResult::failure("cannot delete " + path.string() + ": " + (ec ? ec.message() : "no such file"));
  return IoResult::success();
}

std::size_t Files::maxReadBytes() {
  const double mib = core::Settings::instance().getPositive("maxFileMiB", kDefaultMaxReadMiB);
  // The default 256 MiB gives 268435456 bytes. A setting of 2048 would give 2147483648, one above
  // the ceiling, and is held at 2147483647.
  return core::CheckedInt::clamped<std::size_t>(mib * 1024 * 1024, 1, kMaxReadBytesCeiling);
}

std::optional<Bytes> Files::read(const fs::path& path, IoResult* error) {
  auto fail = [&](std::string why) -> std::optional<Bytes> {
    if (error) *error = IoResult::failure(std::move(why));
    return std::nullopt;
  };
  // Not blocking: opening a FIFO would wait for a writer and freeze the frame.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) {
      // A missing file gives no bytes but a success result, so a caller that passes `error` can
      // tell it from an unreadable one.
      if (error) *error = IoResult::success();
      return std::nullopt;
    }
    return fail(describe(path, "cannot open", errno));
  }
  const std::size_t cap = maxReadBytes();
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, since close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    return fail(describe(path, "cannot read", err));
  }
  // A device or a pipe never ends (/dev/zero) or never begins (a FIFO).
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("cannot read " + path.string() + ": not a regular file");
  }
  const auto tooLarge = [&] {
    ::close(fd);
    return fail("cannot read " + path.string() + ": larger than " + std::to_string(cap) + " bytes");
  };
  // Checked before reserve(), so a huge file is refused without claiming memory for it.
  if (static_cast<std::uintmax_t>(st.st_size) > cap) return tooLarge();
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return fail(describe(path, "cannot read", err));
    }
    // The file may grow while it is read.
    if (bytes.size() + static_cast<std::size_t>(n) > cap) return tooLarge();
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  if (error) *error = IoResult::success();
  return bytes;
}

std::optional<std::string> Files::readText(const fs::path& path) {
  // Without an error argument, a missing file and an unreadable one look the same to the caller.
  auto bytes = read(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

IoResult Files::write(const fs::path& path, std::string_view text, const WriteOptions& options) {
  return write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

void Files::ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

IoResult Files::write(const fs::path& path, std::span<const std::uint8_t> bytes,
                      const WriteOptions& options) {
  ignoreFileSizeSignal();
  // A path ending in a separator, such as "a/b/", has no file name to write to.
  if (path.filename().empty()) return IoResult::failure("not a file path: " + path.string());
  fs::path parent = path.parent_path();
  if (parent.empty()) parent = ".";
  if (options.createParents) {
    IoResult made = createDirectories(parent);
    if (!made) return made;
  }
  // The temporary file sits in the target's own folder because rename() cannot cross file systems.
  // For "notes.txt" the template is ".notes.txt.tmp-XXXXXX", and mkstemp() replaces the X's in
  // this string, which the later rename and unlink then use.
  std::string temp = (parent / ("." + path.filename().string() + kTemporaryMark + "XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return IoResult::failure(describe(path, "cannot write", errno));
  // mkstemp makes owner-only files; give the file the asked bits, less the umask.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // The steps stop at the first failure, so errno below belongs to the one that failed. The flush
  // must come before the rename, or a crash could leave the new name on incomplete data. With mode
  // 0644 and a umask of 077 the file gets 0600.
  bool ok =
      ::fchmod(fd, options.mode & ~mask) == 0 && writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  int err = errno;
  // The descriptor is closed in either case, but a close error is reported only when no earlier
  // step failed, to keep the first cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  // The target has not been touched at this point; only the temporary file has to go.
  if (!ok) {
    ::unlink(temp.c_str());
    return IoResult::failure(describe(path, "cannot write", err));
  }
  // Make the rename itself durable; a failure here leaves a complete file.
  int dir = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return IoResult::success();
}

std::optional<std::string> Files::pathFromUrl(std::string_view text) {
  if (!startsWithNoCase(text, "file:")) return std::string(text);
  std::string_view rest = text.substr(5);
  if (rest.substr(0, 2) == "//") {
    rest.remove_prefix(2);
    std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && host != "localhost") return std::nullopt;
    rest = slash == std::string_view::npos ? std::string_view("/") : rest.substr(slash);
  }
  std::string path;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    // A query or a fragment is not part of the path; a literal "?" or "#" must arrive escaped.
    if (c == '?' || c == '#') break;
    if (c == '%') {
      // Both hex digits must be present: "%20" at the very end passes, "%2" does not.
      if (i + 2 >= rest.size()) return std::nullopt;
      int hi = hexValue(rest[i + 1]), lo = hexValue(rest[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // For "%20" this is 2 * 16 + 0 = 32, a space.
      char decoded = static_cast<char>(hi * 16 + lo);
      // A zero byte would cut the path short in the C calls that take it.
      if (decoded == '\0') return std::nullopt;
      path += decoded;
      i += 2;
    } else {
      path += c;
    }
  }
  // A file URL must name an absolute path, so "file:a" gives none.
  if (path.empty() || path[0] != '/') return std::nullopt;
  return path;
}

std::string Files::fileUrl(const fs::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path.string()) {
    // strchr() also finds the string's terminating zero, which is why the next line excludes a
    // zero byte.
    bool plain = std::isalnum(c) || std::strchr("/-._~!$&'()*+,;=:@", c) != nullptr;
    if (plain && c != 0) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // The high four bits come first: a space, 0x20, becomes "%20".
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

fs::path Files::executablePath() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

}  // namespace platform::runtime
