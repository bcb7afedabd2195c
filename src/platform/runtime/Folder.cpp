/*
 * Confines file operations to one root by turning each path into a checked native path and passing
 * it to Files. Reading methods go through resolve(); changing ones go through resolveForChange(),
 * which first requires a writable folder. A default-constructed Folder has an empty root, so every
 * path is refused.
 */
#include "platform/runtime/Folder.h"

namespace platform::runtime {
namespace fs = std::filesystem;

namespace {
// Compares path components, not text: "/a/bc" relative to "/a/b" is "../bc" and is refused, while
// "/a/b/..x" stays inside because its first component is "..x". The root itself gives "." and
// counts as inside. Both paths must be normalised already.
bool inside(const fs::path& path, const fs::path& root) {
  fs::path rel = path.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

Folder::Folder(fs::path root, bool writable) : writable_(writable) {
  std::error_code ec;
  if (!root.empty()) {
    fs::path absolute = fs::absolute(root, ec);
    // Made absolute once, so a later change of the working directory does not move the folder.
    root_ = (ec ? root : absolute).lexically_normal();
    // "/a/b/" and "/a/b" are one folder.
    if (!root_.has_filename() && root_.has_parent_path() && root_ != root_.root_path())
      root_ = root_.parent_path();
  }
}

std::optional<fs::path> Folder::resolve(std::string_view text) const {
  if (root_.empty() || text.find('\0') != std::string_view::npos) return std::nullopt;
  fs::path given(text);
  // Normalising removes ".." before the check: with root "/a/b", "x/../../c" becomes "/a/c" and is
  // refused.
  fs::path candidate = (given.is_absolute() ? given : root_ / given).lexically_normal();
  if (!inside(candidate, root_)) return std::nullopt;
  // Links inside the folder may not lead out of it: compare the real
  // locations of the existing part of the path.
  std::error_code ec;
  // The root may itself be reached through a link, so both sides must be made canonical before
  // they are compared.
  fs::path realRoot = fs::weakly_canonical(root_, ec);
  if (ec) realRoot = root_;
  fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec || !inside(real, realRoot)) return std::nullopt;
  // The path as asked for is returned, not its canonical form, so links inside the folder keep
  // their names.
  return candidate;
}

bool Folder::exists(std::string_view path) const {
  auto p = resolve(path);
  return p && Files::exists(*p);
}

bool Folder::isDirectory(std::string_view path) const {
  auto p = resolve(path);
  return p && Files::isDirectory(*p);
}

bool Folder::isHidden(std::string_view path) const {
  auto p = resolve(path);
  return p && Files::isHidden(*p);
}

std::vector<std::string> Folder::list(std::string_view path) const {
  auto p = resolve(path);
  return p ? Files::list(*p) : std::vector<std::string>{};
}

std::optional<Bytes> Folder::read(std::string_view path, IoResult* error) const {
  auto p = resolve(path);
  if (!p) {
    if (error) *error = IoResult::failure("outside the folder: " + std::string(path));
    return std::nullopt;
  }
  return Files::read(*p, error);
}

std::optional<std::string> Folder::readText(std::string_view path) const {
  auto p = resolve(path);
  return p ? Files::readText(*p) : std::nullopt;
}

std::optional<fs::path> Folder::resolveForChange(std::string_view path, IoResult& error) const {
  // `error` is written only on refusal; callers return it when they get no path.
  if (!writable_) {
    error = IoResult::failure("read-only folder: " + root_.string());
    return std::nullopt;
  }
  auto p = resolve(path);
  if (!p) error = IoResult::failure("outside the folder: " + std::string(path));
  return p;
}

IoResult Folder::createDirectories(std::string_view path) const {
  IoResult error = IoResult::success();
  auto p = resolveForChange(path, error);
  return p ? Files::createDirectories(*p) : error;
}

IoResult Folder::remove(std::string_view path) const {
  IoResult error = IoResult::success();
  auto p = resolveForChange(path, error);
  if (p && *p == root_) return IoResult::failure("cannot delete the folder itself");
  return p ? Files::remove(*p) : error;
}

IoResult Folder::write(std::string_view path, std::span<const std::uint8_t> bytes,
                       const WriteOptions& options) const {
  IoResult error = IoResult::success();
  auto p = resolveForChange(path, error);
  return p ? Files::write(*p, bytes, options) : error;
}

IoResult Folder::write(std::string_view path, std::string_view text, const WriteOptions& options) const {
  return write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), options);
}

}  // namespace platform::runtime
