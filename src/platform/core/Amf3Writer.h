#pragma once
// Amf3Writer: encodes Values as AMF3. Strings and traits are written once and
// referred to afterwards; since Values are trees, no object references are
// written. The output is fully determined by the value, so reading it and
// writing the result again gives the same bytes.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Value.h"

namespace platform::core {

class Amf3Writer {
 public:
  // Nesting beyond this is refused, so that whatever we write we can read.
  static constexpr std::size_t kMaxDepth = amf3::Limits{}.maxDepth;

  // The writer keeps the reader's account of the decoded size as it writes
  // and stops, with an error, as soon as the reader would refuse the value.
  explicit Amf3Writer(const Amf3ClassRegistry& registry, amf3::Limits limits = {});

  // Appends one top-level value with fresh reference tables. False on a
  // value that cannot be written; `error()` says why, and the bytes written
  // so far are left as they are.
  bool writeValue(const Value& value);

  const std::vector<std::uint8_t>& bytes() const { return out_; }
  std::vector<std::uint8_t> takeBytes() { return std::move(out_); }
  const std::string& error() const { return error_; }

  // For the body writers of externalizable classes.
  bool writeNested(const Value& value);
  void writeU8(std::uint8_t b) { out_.push_back(b); }
  // Lengths and headers up to 2^29 - 1.
  void writeU29(std::uint32_t v);
  void writeDoubleBits(double d);
  bool writeUtf8(const std::string& s);
  bool fail(const std::string& what);
  // Adds to the decoded size as the reader counts it; false past the limit.
  bool charge(std::size_t bytes);

 private:
  bool write(const Value& value);
  bool writeLength(std::size_t n, std::uint32_t flags = 1);
  bool writeObject(const Object& o);
  bool writeArray(const Array& a);

  const Amf3ClassRegistry& registry_;
  std::vector<std::uint8_t> out_;
  std::string error_;
  amf3::Limits limits_;
  std::size_t depth_ = 0;
  std::size_t decoded_ = 0;
  std::unordered_map<std::string, std::uint32_t> strings_;
  // A trait is keyed by its class name, kind and sealed names.
  std::unordered_map<std::string, std::uint32_t> traits_;
};

}  // namespace platform::core
