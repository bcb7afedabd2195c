/*
 * Decodes a range of AMF3 bytes into a Value by recursive descent. readValue resets the tables and
 * counters, readAt checks the nesting depth, and readMarked picks the decoder by marker byte;
 * containers call readAt again for their contents. Strings, traits and objects are numbered in the
 * order they are met, so a step that adds an entry too many or too few shifts the meaning of later
 * references. An object reference moves the position back and decodes the earlier bytes again. The
 * decoders share the position, tables and budget, and a failure travels up as false.
 */
#include "platform/core/Amf3Reader.h"

#include <cstring>
#include <limits>

#include "platform/core/Amf3.h"

namespace platform::core {
namespace {
// Stands for "no slot" when a value is decoded during a replay and must not be recorded.
constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();
}

Amf3Reader::Amf3Reader(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry)
    : Amf3Reader(data, size, registry, Limits{}) {}

// Null data counts as empty input whatever the size says, so the first read fails before touching
// the pointer. The registry is held by reference and must outlive the reader.
Amf3Reader::Amf3Reader(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry,
                       Limits limits)
    : data_(data), size_(data ? size : 0), registry_(registry), limits_(limits) {}

// Keeps the first message only. The innermost failure is reported first, so the broader messages
// that callers add on the way up do not replace it.
bool Amf3Reader::fail(const std::string& what) {
  if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  return false;
}

// The position is not reset, so successive calls read successive values. The first charge pays for
// the top-level Value itself; containers pay for the Values they hold.
bool Amf3Reader::readValue(Value& out) {
  error_.clear();
  depth_ = 0;
  decoded_ = 0;
  replaying_ = 0;
  strings_.clear();
  traits_.clear();
  objects_.clear();
  return charge(sizeof(Value)) && readAt(out);
}

// Resets nothing, unlike readValue: the body of an externalizable object may refer to strings,
// traits and objects that came before it, and its depth and cost count towards the enclosing
// value.
bool Amf3Reader::readNested(Value& out) { return readAt(out); }

bool Amf3Reader::charge(std::size_t bytes) {
  // Compares with what is left of the budget. decoded_ stays at or below the limit, so the
  // subtraction cannot wrap, while adding first could.
  if (bytes > limits_.maxDecodedBytes - decoded_) return fail("decoded data beyond the limit");
  decoded_ += bytes;
  return true;
}

// Every item of a count takes at least `bytesEach` bytes of input, so a count
// larger than the input can hold is refused before anything is allocated.
bool Amf3Reader::checkCount(std::uint32_t count, std::size_t bytesEach) {
  // With 10 bytes left and 4 bytes each, a count of 2 passes and 3 is refused.
  if (bytesEach != 0 && count > (size_ - pos_) / bytesEach) return fail("count beyond the end of the data");
  return true;
}

bool Amf3Reader::readU8(std::uint8_t& out) {
  if (pos_ >= size_) return fail("unexpected end of data");
  out = data_[pos_++];
  return true;
}

// The first three bytes give 7 bits each, with the high bit saying that another byte follows; a
// fourth gives all its 8 bits, 29 in total. For example 0x81 0x00 gives 1, then 1 << 7 | 0 = 128.
bool Amf3Reader::readU29(std::uint32_t& out) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    std::uint8_t b;
    if (!readU8(b)) return false;
    if (i == 3) {
      out = (v << 8) | b;
      return true;
    }
    v = (v << 7) | (b & 0x7F);
    if (!(b & 0x80)) {
      out = v;
      return true;
    }
  }
  return false;  // not reached
}

bool Amf3Reader::readDoubleBits(double& out) {
  // The subtraction cannot wrap because pos_ stays at or below size_: reads check before they
  // advance, and setPosition clamps.
  if (size_ - pos_ < 8) return fail("unexpected end of data");
  std::uint64_t bits = 0;
  // Shifting the bytes in, highest first, gives the same bits on a host of either byte order.
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | data_[pos_ + i];
  pos_ += 8;
  std::memcpy(&out, &bits, sizeof out);
  return true;
}

bool Amf3Reader::readBytes(std::size_t n, std::string& out) {
  if (n > size_ - pos_) return fail("length beyond the end of the data");
  if (!charge(n)) return false;
  out.assign(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return true;
}

// A clear low bit in the header means an index into the string table, a set one an inline length.
// So 0x02 is string number 1, and 0x07 is followed by 3 bytes of text.
bool Amf3Reader::readUtf8(std::string& out) {
  std::uint32_t h;
  if (!readU29(h)) return false;
  if (!(h & 1)) {
    std::uint32_t index = h >> 1;
    if (index >= strings_.size()) return fail("string reference " + std::to_string(index) + " out of range");
    const StringRef& r = strings_[index];
    // A reference costs as much as the text it repeats; otherwise a few bytes of input could
    // expand without limit.
    if (!charge(r.length)) return false;
    out.assign(reinterpret_cast<const char*>(data_ + r.position), r.length);
    return true;
  }
  std::size_t length = h >> 1;
  std::size_t at = pos_;
  if (!readBytes(length, out)) return false;
  // The format gives empty strings no table entry, so recording one would shift later indexes.
  // During a replay the string is in the table already.
  if (length > 0 && !replaying_) strings_.push_back({at, length});
  return true;
}

// Called before the contents are decoded, so that an object gets a lower index than the objects
// inside it. The slot stays incomplete until endSlot, which is how readReference recognizes an
// enclosing object.
std::size_t Amf3Reader::beginSlot(std::size_t start) {
  if (replaying_) return kNoSlot;
  objects_.push_back({start, false});
  return objects_.size() - 1;
}

// Takes an index, not a pointer, because objects_ may have grown and moved while the contents were
// decoded.
void Amf3Reader::endSlot(std::size_t slot) {
  if (slot != kNoSlot) objects_[slot].complete = true;
}

bool Amf3Reader::readReference(std::uint32_t index, Value& out) {
  if (index >= objects_.size()) return fail("object reference " + std::to_string(index) + " out of range");
  const Slot slot = objects_[index];
  // A value cannot hold itself: records are trees.
  if (!slot.complete) return fail("object reference " + std::to_string(index) + " to an enclosing object");
  std::size_t resume = pos_;
  pos_ = slot.position;
  // A count and not a flag: the replayed bytes can hold references of their own, and the end of an
  // inner replay must not end the outer one.
  ++replaying_;
  bool ok = readAt(out);
  --replaying_;
  // After a success, reading goes on behind the reference. After a failure the position stays
  // where decoding stopped.
  if (ok) pos_ = resume;
  return ok;
}

bool Amf3Reader::readAt(Value& out) {
  std::size_t start = pos_;
  std::uint8_t marker;
  if (!readU8(marker)) return false;
  // Scalars count as a level too. With a maxDepth of 2, an array may hold numbers or empty arrays,
  // but an inner array may hold nothing. Replayed values count from the depth of the reference, so
  // chains of references are bounded as well.
  if (depth_ >= limits_.maxDepth)
    return fail("values nested deeper than " + std::to_string(limits_.maxDepth));
  ++depth_;
  bool ok = readMarked(marker, start, out);
  --depth_;
  return ok;
}

bool Amf3Reader::readMarked(std::uint8_t marker, std::size_t start, Value& out) {
  using namespace amf3;
  switch (marker) {
    case kUndefined:
      out = Value();
      return true;
    case kNull:
      out = Value::null();
      return true;
    case kFalse:
      out = Value(false);
      return true;
    case kTrue:
      out = Value(true);
      return true;
    case kInteger: {
      std::uint32_t u;
      if (!readU29(u)) return false;
      // Sign-extend the 29 bits.
      std::int32_t i = static_cast<std::int32_t>(u << 3) >> 3;
      // For example 0x1FFFFFFF becomes 0xFFFFFFF8 after the left shift and -1 after the right one.
      out = Value(static_cast<int>(i));
      return true;
    }
    case kDouble: {
      double d;
      if (!readDoubleBits(d)) return false;
      out = Value(d);
      return true;
    }
    case kString: {
      std::string s;
      if (!readUtf8(s)) return false;
      out = Value(std::move(s));
      return true;
    }
    default:
      break;
  }
  if (marker > kDictionary) {
    // Moves back so that the message gives the position of the marker, not of the byte after it.
    pos_ = start;
    return fail("unknown marker " + std::to_string(marker));
  }

  // Everything else goes into the object table, or is a reference into it.
  std::uint32_t h;
  if (!readU29(h)) return false;
  // After an array marker, 0x04 refers to object 2, while 0x05 starts a new array with two dense
  // items.
  if (!(h & 1)) return readReference(h >> 1, out);
  std::size_t slot = beginSlot(start);
  bool ok = false;
  switch (marker) {
    case kXmlDocument:
    case kXml: {
      std::string text;
      ok = readBytes(h >> 1, text);
      if (ok) out = Value::xml(std::move(text), marker == kXmlDocument);
      break;
    }
    case kDate: {
      double ms;
      ok = readDoubleBits(ms);
      if (ok) out = Value::date(ms);
      break;
    }
    case kByteArray: {
      std::size_t n = h >> 1;
      if (n > size_ - pos_) {
        ok = fail("byte array beyond the end of the data");
      } else if ((ok = charge(n))) {
        out = Value::bytes(std::vector<std::uint8_t>(data_ + pos_, data_ + pos_ + n));
        pos_ += n;
      }
      break;
    }
    case kArray:
      ok = readArray(h, out);
      break;
    case kObject:
      ok = readObject(h, out);
      break;
    case kVectorInt:
    case kVectorUInt:
    case kVectorDouble:
    case kVectorObject:
      ok = readVector(marker, h, out);
      break;
    default:
      ok = readDictionary(h, out);
      break;
  }
  if (ok) endSlot(slot);
  return ok;
}

// The header holds the dense count, but the named entries come first, up to an empty name, and the
// dense items follow them.
bool Amf3Reader::readArray(std::uint32_t h, Value& out) {
  std::uint32_t count = h >> 1;
  Array a;
  for (;;) {
    std::string key;
    if (!readUtf8(key)) return false;
    if (key.empty()) break;
    if (!charge(sizeof(std::pair<std::string, Value>))) return false;
    a.associative.emplace_back(std::move(key), Value());
    if (!readAt(a.associative.back().second)) return false;
  }
  // Checked only here, when the named entries are consumed and the bytes left are those the dense
  // items must come from. An item takes at least its marker byte.
  if (!checkCount(count, 1) || !charge(std::size_t{count} * sizeof(Value))) return false;
  a.dense.resize(count);
  for (Value& item : a.dense)
    if (!readAt(item)) return false;
  out = Value(std::move(a));
  return true;
}

// Expects the lowest bit of h to be set, as readMarked has handled object references by then. Low
// bits 01 refer to trait h >> 2; otherwise the trait is inline. For example 0x2B is binary 10
// 1011: not externalizable, dynamic, with two sealed names.
bool Amf3Reader::readTrait(std::uint32_t h, Trait& scratch, const Trait*& trait) {
  if ((h & 3) == 1) {
    std::uint32_t index = h >> 2;
    if (index >= traits_.size()) return fail("trait reference " + std::to_string(index) + " out of range");
    trait = &traits_[index];
    return true;
  }
  Trait t;
  t.externalizable = (h & 7) == 7;
  if (!t.externalizable) {
    t.dynamic = (h >> 3) & 1;
    std::uint32_t sealed = h >> 4;
    // Each sealed member takes a name and a value: two bytes at least.
    if (!checkCount(sealed, 2)) return false;
    t.sealed.resize(sealed);
  }
  if (!readUtf8(t.alias)) return false;
  for (std::string& name : t.sealed)
    if (!readUtf8(name)) return false;
  t.registered = registry_.isRegistered(t.alias);
  t.registeredExternalizable = t.registered && registry_.isExternalizable(t.alias);
  // A replayed trait is in the table already and must not be added twice, so it goes into the
  // caller's scratch, which has to live as long as the trait pointer is used.
  if (replaying_) {
    scratch = std::move(t);
    trait = &scratch;
  } else {
    traits_.push_back(std::move(t));
    trait = &traits_.back();
  }
  return true;
}

bool Amf3Reader::readObject(std::uint32_t h, Value& out) {
  Trait scratch;
  const Trait* trait = nullptr;
  if (!readTrait(h, scratch, trait)) return false;
  Object o;
  if (trait->externalizable) {
    const Amf3ClassRegistry::ReadBody* read = registry_.reader(trait->alias);
    // The body carries no length, so without a callback there is no way to find its end and read
    // on.
    if (!read || !*read) return fail("externalizable class \"" + trait->alias + "\" is not known");
    o.alias = trait->alias;
    if (!(*read)(*this, o)) return fail("unreadable body of \"" + trait->alias + "\"");
    out = Value(std::move(o));
    return true;
  }
  // A class that writes its own body cannot be filled member by member.
  if (trait->registeredExternalizable)
    return fail("externalizable class \"" + trait->alias + "\" written with plain traits");
  if (trait->registered)
    o.alias = trait->alias;
  else
    o.unregisteredAlias = trait->alias;
  // A trait taken by reference was checked against the input at another place, so its size is
  // checked again here, now at one byte for each value because the names are not repeated.
  if (!checkCount(static_cast<std::uint32_t>(trait->sealed.size()), 1) ||
      !charge(trait->sealed.size() * sizeof(std::pair<std::string, Value>)))
    return false;
  o.members.reserve(trait->sealed.size());
  for (const std::string& name : trait->sealed) {
    // Each object gets its own copy of the names, even when the trait was a reference, so each
    // object pays for them.
    if (!charge(name.size())) return false;
    o.members.emplace_back(name, Value());
    if (!readAt(o.members.back().second)) return false;
  }
  o.sealedCount = trait->sealed.size();
  o.dynamic = trait->dynamic;
  if (trait->dynamic) {
    for (;;) {
      std::string key;
      if (!readUtf8(key)) return false;
      if (key.empty()) break;
      if (!charge(sizeof(std::pair<std::string, Value>))) return false;
      o.members.emplace_back(std::move(key), Value());
      if (!readAt(o.members.back().second)) return false;
    }
  }
  out = Value(std::move(o));
  return true;
}

bool Amf3Reader::readVector(std::uint8_t marker, std::uint32_t h, Value& out) {
  std::uint32_t count = h >> 1;
  std::uint8_t fixed;
  if (!readU8(fixed)) return false;
  // Has no bounds check of its own: call it only after checkCount has shown that 4 bytes for each
  // item are there.
  auto readU32 = [this](std::uint32_t& v) {
    v = static_cast<std::uint32_t>(data_[pos_]) << 24 | static_cast<std::uint32_t>(data_[pos_ + 1]) << 16 |
        static_cast<std::uint32_t>(data_[pos_ + 2]) << 8 | data_[pos_ + 3];
    pos_ += 4;
  };
  switch (marker) {
    case amf3::kVectorInt: {
      if (!checkCount(count, 4) || !charge(std::size_t{count} * 4)) return false;
      VectorInt v;
      v.fixed = fixed != 0;
      v.items.resize(count);
      for (auto& item : v.items) {
        std::uint32_t u;
        readU32(u);
        item = static_cast<std::int32_t>(u);
      }
      out = Value(std::move(v));
      return true;
    }
    case amf3::kVectorUInt: {
      if (!checkCount(count, 4) || !charge(std::size_t{count} * 4)) return false;
      VectorUInt v;
      v.fixed = fixed != 0;
      v.items.resize(count);
      for (auto& item : v.items) readU32(item);
      out = Value(std::move(v));
      return true;
    }
    case amf3::kVectorDouble: {
      if (!checkCount(count, 8) || !charge(std::size_t{count} * 8)) return false;
      VectorDouble v;
      v.fixed = fixed != 0;
      v.items.resize(count);
      // The result can be ignored because checkCount has already made sure of 8 bytes for each
      // item.
      for (auto& item : v.items) readDoubleBits(item);
      out = Value(std::move(v));
      return true;
    }
    default: {
      VectorObject v;
      v.fixed = fixed != 0;
      // The type name stands between the fixed flag and the items, so the count is checked after
      // it.
      if (!readUtf8(v.typeName)) return false;
      if (!checkCount(count, 1) || !charge(std::size_t{count} * sizeof(Value))) return false;
      v.items.resize(count);
      for (auto& item : v.items)
        if (!readAt(item)) return false;
      out = Value(std::move(v));
      return true;
    }
  }
}

bool Amf3Reader::readDictionary(std::uint32_t h, Value& out) {
  std::uint32_t count = h >> 1;
  std::uint8_t weak;
  if (!readU8(weak)) return false;
  // An entry takes at least two bytes, one marker for the key and one for the value.
  if (!checkCount(count, 2) || !charge(std::size_t{count} * sizeof(std::pair<Value, Value>))) return false;
  Dictionary d;
  d.weakKeys = weak != 0;
  d.entries.resize(count);
  for (auto& [key, value] : d.entries)
    if (!readAt(key) || !readAt(value)) return false;
  out = Value(std::move(d));
  return true;
}

}  // namespace platform::core
