/*
 * Encodes a tree of Values as AMF3 bytes appended to an output buffer. writeValue resets the
 * tables, depth and budget, then write picks the encoding by type and recurses into containers.
 * Repeated strings and class traits go out as table indexes, which must be numbered just as
 * Amf3Reader numbers them; a repeated object is written out in full. A failure returns false and
 * leaves the bytes written so far in the buffer.
 */
#include "platform/core/Amf3Writer.h"

#include <cstring>

#include "platform/core/Amf3.h"

namespace platform::core {

Amf3Writer::Amf3Writer(const Amf3ClassRegistry& registry, amf3::Limits limits)
    : registry_(registry), limits_(limits) {}

// The same sums, at the same points, as the reader's charges: what passes
// here passes there.
bool Amf3Writer::charge(std::size_t bytes) {
  if (bytes > limits_.maxDecodedBytes - decoded_)
    return fail("the value would decode beyond the limit of " + std::to_string(limits_.maxDecodedBytes) +
                " bytes");
  decoded_ += bytes;
  return true;
}

bool Amf3Writer::fail(const std::string& what) {
  // The first message wins, so the general one in writeObject does not hide the reason a body
  // callback gave.
  if (error_.empty()) error_ = what;
  return false;
}

// The buffer is not cleared: successive calls append values, each with fresh tables, as readValue
// expects them.
bool Amf3Writer::writeValue(const Value& value) {
  error_.clear();
  depth_ = 0;
  decoded_ = 0;
  strings_.clear();
  traits_.clear();
  return charge(sizeof(Value)) && write(value);
}

// Keeps the tables, depth and budget, because a nested value continues the numbering of the value
// around it.
bool Amf3Writer::writeNested(const Value& value) { return write(value); }

void Amf3Writer::writeU29(std::uint32_t v) {
  // Drops the top three bits, which turns a negative integer into its 29-bit form: -1 becomes
  // 0x1FFFFFFF and goes out as four 0xFF bytes, and the reader extends the sign again.
  v &= 0x1FFFFFFF;
  if (v < 0x80) {
    out_.push_back(static_cast<std::uint8_t>(v));
  } else if (v < 0x4000) {
    out_.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else if (v < 0x200000) {
    out_.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
    out_.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
  } else {
    // The last byte of the four-byte form carries 8 bits, so the shifts are 22, 15 and 8 instead
    // of multiples of 7.
    out_.push_back(static_cast<std::uint8_t>(v >> 22 | 0x80));
    out_.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
    out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
}

void Amf3Writer::writeDoubleBits(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  std::size_t at = out_.size();
  out_.resize(at + 8);
  // The highest byte goes first, whatever the byte order of the host.
  for (int i = 0; i < 8; ++i) out_[at + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
}

// A length or count with its inline flag bit(s) below it.
bool Amf3Writer::writeLength(std::size_t n, std::uint32_t flags) {
  // The flag takes one of the 29 bits, which leaves 28 for the length; writeU29 would silently cut
  // off anything larger. A length of 3 with flag 1 goes out as 7.
  if (n > amf3::kMaxLength) return fail("length " + std::to_string(n) + " beyond the format's 2^28 - 1");
  writeU29(static_cast<std::uint32_t>(n) << 1 | flags);
  return true;
}

bool Amf3Writer::writeUtf8(const std::string& s) {
  // Charged before the look-up, because the reader pays the full length for a string reference
  // too.
  if (!charge(s.size())) return false;
  if (s.empty()) {
    // This is length 0 with the inline bit. The empty string stays out of the table, as it does in
    // the reader.
    writeU8(0x01);
    return true;
  }
  // One look-up: a string seen before is written as its index.
  auto [it, added] = strings_.try_emplace(s, static_cast<std::uint32_t>(strings_.size()));
  // The index is the table size before the insertion, so the first string is 0, and a repeat of
  // string 1 is written as 2.
  if (!added) {
    writeU29(it->second << 1);
    return true;
  }
  if (!writeLength(s.size())) return false;
  out_.insert(out_.end(), s.begin(), s.end());
  return true;
}

bool Amf3Writer::write(const Value& v) {
  using namespace amf3;
  if (depth_ >= limits_.maxDepth)
    return fail("value nested deeper than " + std::to_string(limits_.maxDepth));
  // Gives the level back on each return path, failures included. As in readAt, a scalar takes a
  // level too.
  struct DepthGuard {
    std::size_t& depth;
    ~DepthGuard() { --depth; }
  } guard{++depth_};

  switch (v.type()) {
    case Value::Type::Undefined:
      writeU8(kUndefined);
      return true;
    case Value::Type::Null:
      writeU8(kNull);
      return true;
    case Value::Type::Bool:
      writeU8(v.asBool() ? kTrue : kFalse);
      return true;
    case Value::Type::Int: {
      std::int32_t i = v.asInt();
      // An integer that does not fit in 29 signed bits goes out as a double, which holds any
      // 32-bit integer exactly. It reads back as a double.
      if (i < kMinInteger || i > kMaxInteger) {
        writeU8(kDouble);
        writeDoubleBits(i);
      } else {
        writeU8(kInteger);
        writeU29(static_cast<std::uint32_t>(i));
      }
      return true;
    }
    case Value::Type::Double:
      writeU8(kDouble);
      writeDoubleBits(v.asDouble());
      return true;
    case Value::Type::String:
      writeU8(kString);
      return writeUtf8(v.asString());
    case Value::Type::Xml: {
      const XmlText& x = v.asXml();
      writeU8(x.document ? kXmlDocument : kXml);
      if (!writeLength(x.text.size()) || !charge(x.text.size())) return false;
      out_.insert(out_.end(), x.text.begin(), x.text.end());
      return true;
    }
    case Value::Type::Date:
      writeU8(kDate);
      // A date has no length, so its header is just the inline bit.
      writeU8(0x01);
      writeDoubleBits(v.asDate().ms);
      return true;
    case Value::Type::ByteArray: {
      const auto& b = v.asBytes();
      writeU8(kByteArray);
      if (!writeLength(b.size()) || !charge(b.size())) return false;
      out_.insert(out_.end(), b.begin(), b.end());
      return true;
    }
    case Value::Type::Array:
      writeU8(kArray);
      return writeArray(v.asArray());
    case Value::Type::Object:
      writeU8(kObject);
      return writeObject(v.asObject());
    case Value::Type::VectorInt: {
      const VectorInt& x = v.asVectorInt();
      writeU8(kVectorInt);
      if (!writeLength(x.items.size()) || !charge(x.items.size() * 4)) return false;
      writeU8(x.fixed ? 1 : 0);
      // Items are four bytes each, highest first, so 258 goes out as 00 00 01 02.
      for (std::int32_t i : x.items)
        for (int s = 24; s >= 0; s -= 8)
          writeU8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(i) >> s));
      return true;
    }
    case Value::Type::VectorUInt: {
      const VectorUInt& x = v.asVectorUInt();
      writeU8(kVectorUInt);
      if (!writeLength(x.items.size()) || !charge(x.items.size() * 4)) return false;
      writeU8(x.fixed ? 1 : 0);
      for (std::uint32_t u : x.items)
        for (int s = 24; s >= 0; s -= 8) writeU8(static_cast<std::uint8_t>(u >> s));
      return true;
    }
    case Value::Type::VectorDouble: {
      const VectorDouble& x = v.asVectorDouble();
      writeU8(kVectorDouble);
      if (!writeLength(x.items.size()) || !charge(x.items.size() * 8)) return false;
      writeU8(x.fixed ? 1 : 0);
      for (double d : x.items) writeDoubleBits(d);
      return true;
    }
    case Value::Type::VectorObject: {
      const VectorObject& x = v.asVectorObject();
      writeU8(kVectorObject);
      if (!writeLength(x.items.size())) return false;
      writeU8(x.fixed ? 1 : 0);
      // The type name is charged and written before the items are charged, the order in which
      // readVector meets them.
      if (!writeUtf8(x.typeName) || !charge(x.items.size() * sizeof(Value))) return false;
      for (const Value& item : x.items)
        if (!write(item)) return false;
      return true;
    }
    case Value::Type::Dictionary: {
      const Dictionary& x = v.asDictionary();
      writeU8(kDictionary);
      if (!writeLength(x.entries.size()) || !charge(x.entries.size() * sizeof(std::pair<Value, Value>)))
        return false;
      writeU8(x.weakKeys ? 1 : 0);
      for (const auto& [key, item] : x.entries)
        if (!write(key) || !write(item)) return false;
      return true;
    }
  }
  return fail("unknown value kind");
}

bool Amf3Writer::writeArray(const Array& a) {
  if (!writeLength(a.dense.size())) return false;
  for (const auto& [key, item] : a.associative) {
    // An empty name would end the list and lose every later entry.
    if (key.empty()) return fail("an array entry with an empty name");
    if (!writeUtf8(key) || !charge(sizeof(std::pair<std::string, Value>)) || !write(item)) return false;
  }
  // An empty name ends the named entries. It is needed even when there are none, because the
  // reader looks for it before the dense items.
  writeU8(0x01);
  if (!charge(a.dense.size() * sizeof(Value))) return false;
  for (const Value& item : a.dense)
    if (!write(item)) return false;
  return true;
}

bool Amf3Writer::writeObject(const Object& o) {
  const std::string& alias = o.alias.empty() ? o.unregisteredAlias : o.alias;
  // Only a registered alias leads to a body callback; an object that holds just an unregistered
  // name is written member by member below.
  if (!o.alias.empty() && registry_.isExternalizable(o.alias)) {
    // The final letter keeps the three kinds of trait apart in one table: E for externalizable, D
    // for dynamic and S for sealed only.
    std::string key = std::to_string(alias.size()) + ':' + alias + 'E';
    auto it = traits_.find(key);
    if (it != traits_.end()) {
      writeU29(it->second << 2 | 1);
    } else {
      // The three low bits say inline object, inline trait and externalizable, which readTrait
      // tests as (h & 7) == 7.
      writeU8(0x07);
      if (!writeUtf8(alias)) return false;
      // Numbered before the body is written, since objects inside the body may add traits and the
      // reader also records this one first.
      traits_.emplace(std::move(key), static_cast<std::uint32_t>(traits_.size()));
    }
    const Amf3ClassRegistry::WriteBody* body = registry_.writer(o.alias);
    if (!body || !*body || !(*body)(*this, o)) return fail("unwritable body of \"" + o.alias + "\"");
    return true;
  }

  if (o.sealedCount > o.members.size()) return fail("an object with more sealed names than members");
  // A class without dynamic members has nowhere to put members added after
  // its sealed ones, so every member of it goes out as sealed.
  const std::size_t sealed = o.dynamic ? o.sealedCount : o.members.size();
  // The key spells out the whole trait, so objects share a trait only if alias, kind and sealed
  // names in order agree. A dynamic class P with x and yy gives "1:PD1:x2:yy"; the lengths keep
  // the names ab, c distinct from a, bc.
  std::string key = std::to_string(alias.size()) + ':' + alias + (o.dynamic ? 'D' : 'S');
  for (std::size_t i = 0; i < sealed; ++i)
    key += std::to_string(o.members[i].first.size()) + ':' + o.members[i].first;
  auto it = traits_.find(key);
  if (it != traits_.end()) {
    writeU29(it->second << 2 | 1);
  } else {
    // Four flag bits share the 29-bit header with the count, which leaves 25 bits for it.
    if (sealed > (0x1FFFFFFFu >> 4)) return fail("too many sealed members");
    // Two sealed members of a dynamic class give 2 << 4 | 0x08 | 0x03 = 0x2B.
    writeU29(static_cast<std::uint32_t>(sealed) << 4 | (o.dynamic ? 0x08 : 0) | 0x03);
    if (!writeUtf8(alias)) return false;
    for (std::size_t i = 0; i < sealed; ++i)
      if (!writeUtf8(o.members[i].first)) return false;
    traits_.emplace(std::move(key), static_cast<std::uint32_t>(traits_.size()));
  }
  if (!charge(sealed * sizeof(std::pair<std::string, Value>))) return false;
  // The names are charged for each object although a trait reference does not write them again,
  // because the reader copies them into each object.
  for (std::size_t i = 0; i < sealed; ++i)
    if (!charge(o.members[i].first.size()) || !write(o.members[i].second)) return false;
  if (o.dynamic) {
    for (std::size_t i = sealed; i < o.members.size(); ++i) {
      // The reader would take an empty name for the end of the list. Sealed names may be empty, as
      // their number is given in the trait.
      if (o.members[i].first.empty()) return fail("a member with an empty name");
      if (!writeUtf8(o.members[i].first) || !charge(sizeof(std::pair<std::string, Value>)) ||
          !write(o.members[i].second))
        return false;
    }
    // Written even when no dynamic member follows, since the reader of a dynamic trait reads names
    // until it meets an empty one.
    writeU8(0x01);
  }
  return true;
}

}  // namespace platform::core
