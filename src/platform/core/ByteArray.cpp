/*
 * Keeps a byte vector and a position that reads and writes share. Numbers go through putOrdered()
 * and getOrdered(), which apply the current byte order, while texts and raw blocks are copied as
 * they are. Writes end in put(), which grows the vector as needed. Reads check the available
 * length before they touch the position, so a failed read can be tried again once more data is
 * there. AMF3 values and zlib streams are handed to their own codecs, and the content changes only
 * after these succeed.
 */
#include "platform/core/ByteArray.h"

#include <cstring>

#include "platform/core/Amf3.h"
#include "platform/core/Amf3Reader.h"

namespace platform::core {

void ByteArray::setLength(std::size_t n) {
  bytes_.resize(n);
  if (pos_ > n) pos_ = n;
}

void ByteArray::clear() {
  bytes_.clear();
  pos_ = 0;
}

void ByteArray::put(const std::uint8_t* data, std::size_t n) {
  // Growing also fills the gap left by a position beyond the end. With length 2 and position 5,
  // one byte makes the length 6 and leaves bytes 2 to 4 zero.
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  // An empty source may have a null pointer, which memcpy must not be given even for zero bytes.
  if (n) std::memcpy(bytes_.data() + pos_, data, n);
  pos_ += n;
}

// Writes the low n bytes of v; n must not exceed 8, the size of the local buffer. For v = 0x0102
// and n = 2, big-endian shifts are 8 then 0, giving 01 02; little-endian gives 02 01.
void ByteArray::putOrdered(std::uint64_t v, int n) {
  std::uint8_t b[8];
  for (int i = 0; i < n; ++i) {
    int shift = endian_ == Endian::Big ? 8 * (n - 1 - i) : 8 * i;
    b[i] = static_cast<std::uint8_t>(v >> shift);
  }
  put(b, n);
}

// Mirrors putOrdered(). The whole width is checked first, so a short read consumes nothing; the
// result is zero-extended, and signed readers narrow it themselves.
std::optional<std::uint64_t> ByteArray::getOrdered(int n) {
  if (bytesAvailable() < static_cast<std::size_t>(n)) return std::nullopt;
  std::uint64_t v = 0;
  for (int i = 0; i < n; ++i) {
    int shift = endian_ == Endian::Big ? 8 * (n - 1 - i) : 8 * i;
    v |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << shift;
  }
  pos_ += n;
  return v;
}

void ByteArray::writeBoolean(bool b) { writeByte(b ? 1 : 0); }
void ByteArray::writeByte(int b) { putOrdered(static_cast<std::uint8_t>(b), 1); }
void ByteArray::writeShort(int s) { putOrdered(static_cast<std::uint16_t>(s), 2); }
void ByteArray::writeInt(std::int32_t i) { putOrdered(static_cast<std::uint32_t>(i), 4); }
void ByteArray::writeUnsignedInt(std::uint32_t u) { putOrdered(u, 4); }

void ByteArray::writeFloat(float f) {
  // The bits are copied to an integer so that the byte order applies to floats as it does to
  // integers; memcpy avoids breaking the aliasing rules.
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  putOrdered(bits, 4);
}

void ByteArray::writeDouble(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  putOrdered(bits, 8);
}

bool ByteArray::writeUTF(std::string_view text) {
  // Checked before the count is written, since a longer size would be cut to 16 bits and no longer
  // match the text.
  if (text.size() > 0xFFFF) return false;
  writeShort(static_cast<int>(text.size()));
  writeUTFBytes(text);
  return true;
}

void ByteArray::writeUTFBytes(std::string_view text) {
  put(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ByteArray::writeBytes(const std::uint8_t* data, std::size_t size) { put(data, size); }

bool ByteArray::writeObject(const Value& value, std::string* error) {
  // Encodes into a separate buffer first, so a failure halfway leaves neither partial bytes nor a
  // moved position.
  auto encoded = amf3::encode(value, error);
  if (!encoded) return false;
  put(encoded->data(), encoded->size());
  return true;
}

std::optional<bool> ByteArray::readBoolean() {
  auto b = getOrdered(1);
  if (!b) return std::nullopt;
  return *b != 0;
}

std::optional<std::int8_t> ByteArray::readByte() {
  auto b = getOrdered(1);
  if (!b) return std::nullopt;
  // Narrowing to the signed type brings the sign back: 0xFF is read as 255 and returned as -1.
  return static_cast<std::int8_t>(*b);
}

std::optional<std::uint8_t> ByteArray::readUnsignedByte() {
  auto b = getOrdered(1);
  if (!b) return std::nullopt;
  return static_cast<std::uint8_t>(*b);
}

std::optional<std::int16_t> ByteArray::readShort() {
  auto v = getOrdered(2);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(*v);
}

std::optional<std::uint16_t> ByteArray::readUnsignedShort() {
  auto v = getOrdered(2);
  if (!v) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}

std::optional<std::int32_t> ByteArray::readInt() {
  auto v = getOrdered(4);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

std::optional<std::uint32_t> ByteArray::readUnsignedInt() {
  auto v = getOrdered(4);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}

std::optional<float> ByteArray::readFloat() {
  auto v = getOrdered(4);
  if (!v) return std::nullopt;
  auto bits = static_cast<std::uint32_t>(*v);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

std::optional<double> ByteArray::readDouble() {
  auto v = getOrdered(8);
  if (!v) return std::nullopt;
  double d;
  std::memcpy(&d, &*v, sizeof d);
  return d;
}

std::optional<std::string> ByteArray::readUTF() {
  std::size_t start = pos_;
  auto n = readUnsignedShort();
  if (!n) return std::nullopt;
  auto text = readUTFBytes(*n);
  // The count was already consumed, so a text that is cut short must rewind to before it, not just
  // to the text.
  if (!text) pos_ = start;
  return text;
}

std::optional<std::string> ByteArray::readUTFBytes(std::size_t n) {
  if (bytesAvailable() < n) return std::nullopt;
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
  pos_ += n;
  return s;
}

std::optional<std::vector<std::uint8_t>> ByteArray::readBytes(std::size_t n) {
  if (bytesAvailable() < n) return std::nullopt;
  std::vector<std::uint8_t> out(bytes_.begin() + pos_, bytes_.begin() + pos_ + n);
  pos_ += n;
  return out;
}

std::optional<Value> ByteArray::readObject(std::string* error) {
  // Also keeps the subtraction below from wrapping when the position lies beyond the end.
  if (pos_ >= bytes_.size()) {
    if (error) *error = "no data at the position";
    return std::nullopt;
  }
  Amf3Reader reader(bytes_.data() + pos_, bytes_.size() - pos_, Amf3ClassRegistry::current());
  Value out;
  if (!reader.readValue(out)) {
    if (error) *error = reader.error();
    return std::nullopt;
  }
  // The reader was started at pos_, so its position is an offset from there and is added, not
  // assigned.
  pos_ += reader.position();
  return out;
}

void ByteArray::compress() {
  bytes_ = zlib::compress(bytes_);
  pos_ = bytes_.size();
}

bool ByteArray::uncompress(std::size_t maxOutput, std::string* error) {
  auto out = zlib::uncompress(bytes_, maxOutput, error);
  if (!out) return false;
  // Replaced only after success; until then the compressed bytes and the position stay untouched.
  bytes_ = std::move(*out);
  pos_ = 0;
  return true;
}

// A value of another kind gives an empty array. The result starts at position 0 in big-endian
// order.
ByteArray ByteArray::fromValue(const Value& v) {
  if (v.isByteArray()) return ByteArray(v.asBytes());
  return ByteArray();
}

}  // namespace platform::core
