#pragma once
// ByteArray: a growable run of bytes with a read/write position and a byte
// order, as the records' byte arrays were used: numbers and texts in either
// order, AMF3 values, and zlib compression in place. A read past the end gives
// none and leaves the position where it was.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/core/Zlib.h"

namespace platform::core {

class ByteArray {
 public:
  enum class Endian { Big, Little };

  ByteArray() = default;
  explicit ByteArray(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  std::size_t length() const { return bytes_.size(); }
  // Cuts or pads with zeros; the position stays within the new length.
  void setLength(std::size_t n);
  std::size_t position() const { return pos_; }
  // May lie beyond the end: a later write pads with zeros, a read fails.
  void setPosition(std::size_t p) { pos_ = p; }
  std::size_t bytesAvailable() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  Endian endian() const { return endian_; }
  void setEndian(Endian e) { endian_ = e; }
  void clear();

  // Writes at the position (overwriting, then growing) and moves past.
  void writeBoolean(bool b);
  void writeByte(int b);   // the low 8 bits
  void writeShort(int s);  // the low 16 bits
  void writeInt(std::int32_t i);
  void writeUnsignedInt(std::uint32_t u);
  void writeFloat(float f);
  void writeDouble(double d);
  // A 16-bit byte count in the byte order, then the UTF-8 bytes; false (and
  // nothing written) for text longer than 65535 bytes.
  bool writeUTF(std::string_view text);
  void writeUTFBytes(std::string_view text);
  void writeBytes(const std::uint8_t* data, std::size_t size);
  // One AMF3 value with fresh reference tables; false (nothing written) when
  // the value cannot be encoded.
  bool writeObject(const Value& value, std::string* error = nullptr);

  std::optional<bool> readBoolean();
  std::optional<std::int8_t> readByte();
  std::optional<std::uint8_t> readUnsignedByte();
  std::optional<std::int16_t> readShort();
  std::optional<std::uint16_t> readUnsignedShort();
  std::optional<std::int32_t> readInt();
  std::optional<std::uint32_t> readUnsignedInt();
  std::optional<float> readFloat();
  std::optional<double> readDouble();
  std::optional<std::string> readUTF();
  std::optional<std::string> readUTFBytes(std::size_t n);
  std::optional<std::vector<std::uint8_t>> readBytes(std::size_t n);
  // One AMF3 value at the position; on success the position moves past it.
  std::optional<Value> readObject(std::string* error = nullptr);

  // Replaces the content by its zlib stream; the position goes to the end.
  void compress();
  // Replaces a zlib stream by its content and rewinds; false (content kept)
  // for anything that is not a sound stream within `maxOutput`.
  bool uncompress(std::size_t maxOutput = zlib::kDefaultMaxOutput, std::string* error = nullptr);

  // The bytes as a record's byte-array value, and back.
  Value toValue() const { return Value::bytes(bytes_); }
  static ByteArray fromValue(const Value& v);

 private:
  void put(const std::uint8_t* data, std::size_t n);
  void putOrdered(std::uint64_t v, int n);
  std::optional<std::uint64_t> getOrdered(int n);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  Endian endian_ = Endian::Big;
};

}  // namespace platform::core
