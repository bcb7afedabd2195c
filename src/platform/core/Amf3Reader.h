#pragma once
// Amf3Reader: decodes AMF3 bytes (possibly hostile: files from other builds,
// anything a user opens) into Values. Every length, count and reference index
// is checked against the input, nesting is bounded, and a reference is
// expanded only within a budget of decoded bytes, so no input can crash the
// reader, read past its end or make it allocate without bound. The reader
// keeps no Values in its tables: a reference is decoded again from the
// position where its object was first written.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Value.h"

namespace platform::core {

class Amf3Reader {
 public:
  using Limits = amf3::Limits;

  Amf3Reader(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry);
  Amf3Reader(const std::uint8_t* data, std::size_t size, const Amf3ClassRegistry& registry, Limits limits);

  // Reads one top-level value at the current position with fresh reference
  // tables. False on an error; `error()` says what and where.
  bool readValue(Value& out);

  std::size_t position() const { return pos_; }
  void setPosition(std::size_t p) { pos_ = p < size_ ? p : size_; }
  const std::string& error() const { return error_; }

  // For the body readers of externalizable classes: the parts of the format,
  // sharing the tables of the value being read.
  bool readNested(Value& out);
  bool readU8(std::uint8_t& out);
  bool readU29(std::uint32_t& out);
  bool readDoubleBits(double& out);
  bool readUtf8(std::string& out);
  bool fail(const std::string& what);

 private:
  struct Trait {
    std::string alias;
    std::vector<std::string> sealed;
    bool dynamic = false;
    bool externalizable = false;
    // What the registry says of the class name, looked up once per trait.
    bool registered = false;
    bool registeredExternalizable = false;
  };
  struct Slot {
    std::size_t position;  // of the marker that began the value
    bool complete;
  };
  struct StringRef {
    std::size_t position;
    std::size_t length;
  };

  bool readAt(Value& out);
  bool readMarked(std::uint8_t marker, std::size_t start, Value& out);
  bool readReference(std::uint32_t index, Value& out);
  bool readBytes(std::size_t n, std::string& out);
  bool charge(std::size_t bytes);
  bool checkCount(std::uint32_t count, std::size_t bytesEach);
  std::size_t beginSlot(std::size_t start);
  void endSlot(std::size_t slot);
  bool readTrait(std::uint32_t header, Trait& scratch, const Trait*& trait);
  bool readObject(std::uint32_t header, Value& out);
  bool readArray(std::uint32_t header, Value& out);
  bool readVector(std::uint8_t marker, std::uint32_t header, Value& out);
  bool readDictionary(std::uint32_t header, Value& out);

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const Amf3ClassRegistry& registry_;
  Limits limits_;
  std::string error_;

  std::size_t depth_ = 0;
  std::size_t decoded_ = 0;
  // While a reference is decoded again, nothing is added to the tables: the
  // entries it would add exist already.
  int replaying_ = 0;
  std::vector<StringRef> strings_;
  std::deque<Trait> traits_;  // a deque: a trait in use stays put as others are added
  std::vector<Slot> objects_;
};

}  // namespace platform::core
