/*
 * Wraps the AMF3 reader and writer in single calls that build a new one each time, so no state
 * passes from one call to the next. Forms without a registry use the current one. Failure comes
 * back as an empty optional, with the reason stored only if the caller gave a place for it.
 */
#include "platform/core/Amf3.h"

#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"

namespace platform::core::amf3 {

std::optional<std::vector<std::uint8_t>> encode(const Value& value, std::string* error) {
  return encode(value, Amf3ClassRegistry::current(), error);
}

std::optional<std::vector<std::uint8_t>> encode(const Value& value, const Amf3ClassRegistry& registry,
                                                std::string* error) {
  Amf3Writer writer(registry);
  if (!writer.writeValue(value)) {
    if (error) *error = writer.error();
    return std::nullopt;
  }
  return writer.takeBytes();
}

std::optional<Value> decode(const std::uint8_t* data, std::size_t size, std::string* error) {
  return decode(data, size, Amf3ClassRegistry::current(), error);
}

std::optional<Value> decode(const std::vector<std::uint8_t>& data, std::string* error) {
  return decode(data.data(), data.size(), error);
}

std::optional<Value> decode(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry,
                            std::string* error) {
  Amf3Reader reader(data, size, registry);
  Value out;
  // A value left partly filled by a failed read stays local and is never returned.
  if (!reader.readValue(out)) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  return out;
}

std::optional<Value> deepCopy(const Value& value, std::string* error) {
  auto bytes = encode(value, error);
  if (!bytes) return std::nullopt;
  // The error text may come from either half, writing or reading.
  return decode(*bytes, error);
}

}  // namespace platform::core::amf3
