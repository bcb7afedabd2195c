#pragma once
// Folder: one rooted folder of the program (the read-only application folder
// or the writable storage folder). Every path handed to it, relative to the
// root or absolute, is checked to stay inside the root, also through
// symbolic links: a path built from data ("../x", "/etc/x", a link that points
// out) is refused rather than followed.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Files.h"

namespace platform::runtime {

class Folder {
 public:
  Folder() = default;
  Folder(std::filesystem::path root, bool writable);

  const std::filesystem::path& root() const { return root_; }
  bool writable() const { return writable_; }
  // The root as a native path text.
  std::string nativePath() const { return root_.string(); }

  // The native path of `path` (relative to the root, or absolute and inside
  // it; "/" and the platform separator both separate folders), or none when
  // it would leave the folder.
  std::optional<std::filesystem::path> resolve(std::string_view path) const;
  bool contains(std::string_view path) const { return resolve(path).has_value(); }

  // As Files, for a path inside the folder. A refused path does not exist,
  // lists nothing and cannot be read or written.
  bool exists(std::string_view path) const;
  bool isDirectory(std::string_view path) const;
  bool isHidden(std::string_view path) const;
  std::vector<std::string> list(std::string_view path = {}) const;
  std::optional<Bytes> read(std::string_view path, IoResult* error = nullptr) const;
  std::optional<std::string> readText(std::string_view path) const;

  // Changes: refused in a read-only folder.
  IoResult createDirectories(std::string_view path) const;
  IoResult remove(std::string_view path) const;
  IoResult write(std::string_view path, std::span<const std::uint8_t> bytes,
                 const WriteOptions& options = {}) const;
  IoResult write(std::string_view path, std::string_view text, const WriteOptions& options = {}) const;

 private:
  std::optional<std::filesystem::path> resolveForChange(std::string_view path, IoResult& error) const;

  std::filesystem::path root_;
  bool writable_ = false;
};

}  // namespace platform::runtime
