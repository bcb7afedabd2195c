#pragma once
// AMF3: the binary format of saved experiments, the user store and the
// catalogue file. The markers of the format, and one-call forms of the reader
// and the writer. Every call starts with fresh reference tables, as one
// readObject or writeObject of the runtime did.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace platform::core {
class Amf3ClassRegistry;
}

namespace platform::core::amf3 {

enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDocument = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUInt = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// The integer marker holds 29-bit signed integers; other ints go as doubles.
inline constexpr std::int32_t kMinInteger = -(1 << 28);
inline constexpr std::int32_t kMaxInteger = (1 << 28) - 1;
// Lengths, counts and reference indices are 28-bit.
inline constexpr std::uint32_t kMaxLength = (1u << 28) - 1;

// What a value may cost, one set for the writer and the reader: the reader
// refuses past these, and the writer refuses to write what the reader would
// refuse, so every file this program writes opens again.
struct Limits {
  // Nesting of arrays, objects, vectors and dictionaries. Saved scenes nest
  // about ten deep; this keeps the recursion far from the stack's end.
  std::size_t maxDepth = 256;
  // Decoded size (bytes of text and data plus the size of every Value made)
  // of one top-level value, references expanded. Saved experiments with
  // bench pictures and full undo histories stay below 100 MB.
  std::size_t maxDecodedBytes = std::size_t{512} << 20;
};

// Encodes one value; none (with the reason in `error`) when the value cannot
// be written (nested too deep, an empty member name).
std::optional<std::vector<std::uint8_t>> encode(const Value& value, std::string* error = nullptr);
std::optional<std::vector<std::uint8_t>> encode(const Value& value, const Amf3ClassRegistry& registry,
                                                std::string* error = nullptr);

// Decodes the one value at the start of `data` (later bytes are ignored);
// none, with the reason in `error`, for input that is not a sound value.
std::optional<Value> decode(const std::uint8_t* data, std::size_t size, std::string* error = nullptr);
std::optional<Value> decode(const std::vector<std::uint8_t>& data, std::string* error = nullptr);
std::optional<Value> decode(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry,
                            std::string* error = nullptr);

// A deep copy through serialisation: the copy is what reading the written
// value gives (ints beyond 29 bits become Numbers, unregistered aliases turn
// anonymous), sharing nothing with the original.
std::optional<Value> deepCopy(const Value& value, std::string* error = nullptr);

}  // namespace platform::core::amf3
