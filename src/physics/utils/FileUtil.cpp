/*
 * Keeps values and raw bytes in files of the application's storage folder. The record calls are
 * built on the byte calls: readObj loads and then decodes, writeObj encodes and then stores, so
 * both kinds share the same checks on the file.
 */
#include "physics/utils/FileUtil.h"

#include "physics/logging/Printer.h"
#include "platform/core/Amf3.h"
#include "platform/runtime/AppFolders.h"

namespace physics {

using platform::core::Value;
using platform::runtime::AppFolders;

namespace {
const platform::runtime::Folder& storage() { return AppFolders::instance().storage(); }
}  // namespace

Value FileUtil::readObj(const std::string& path) {
  auto bytes = loadFileBytes(path);
  // No log line here for a file that is missing or cannot be read; bytes that fail to decode are
  // logged below.
  if (!bytes) return Value::null();
  std::string why;
  auto value = platform::core::amf3::decode(*bytes, &why);
  if (!value) {
    Printer::print("FileUtil", "unreadable record", path, why);
    return Value::null();
  }
  return *value;
}

bool FileUtil::writeObj(const std::string& path, const Value& value,
                        const platform::runtime::WriteOptions& options) {
  std::string why;
  // Encoding finishes before the file is touched, so a value that cannot be encoded leaves the old
  // content in place.
  auto bytes = platform::core::amf3::encode(value, &why);
  if (!bytes) {
    Printer::print("FileUtil", "record not written", path, why);
    return false;
  }
  return writeBytes(path, *bytes, options);
}

std::optional<platform::runtime::Bytes> FileUtil::loadFileBytes(const std::string& path) {
  // A directory also passes exists(), so it is ruled out before the read.
  if (!storage().exists(path) || storage().isDirectory(path)) return std::nullopt;
  return storage().read(path);
}

bool FileUtil::writeBytes(const std::string& path, const platform::runtime::Bytes& bytes,
                          const platform::runtime::WriteOptions& options) {
  auto result = storage().write(path, std::span<const std::uint8_t>(bytes.data(), bytes.size()), options);
  if (!result) Printer::print("FileUtil", "not written", path);
  return bool(result);
}

bool FileUtil::remove(const std::string& path) {
  if (!storage().exists(path)) return false;
  return bool(storage().remove(path));
}

bool FileUtil::exists(const std::string& path) { return storage().exists(path); }

}  // namespace physics
