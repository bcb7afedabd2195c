// Corrupt and hostile AMF3 input: every case is an error, never a crash, a
// read past the end or an unbounded allocation.

#include <gtest/gtest.h>

#include "platform/codec/Bytes.h"
#include "platform/core/Amf3.h"
#include "platform/core/Amf3ClassRegistry.h"
#include "platform/core/Amf3Reader.h"
#include "platform/core/Amf3Writer.h"

using namespace platform::core;
using testing_bytes::hex;

namespace {

// Reads a single value and returns the reader's error, or an empty string when the read succeeds,
// so tests for failure compare with "". Bytes left after the value go unnoticed. "W" is registered
// as a wrapper so that one case can give it plain traits.
std::string decodeError(const std::vector<std::uint8_t>& data, Amf3Reader::Limits limits = {}) {
  Amf3ClassRegistry registry;
  registry.registerWrapper("W", "source");
  Amf3Reader reader(data.data(), data.size(), registry, limits);
  Value v;
  if (reader.readValue(v)) return {};
  return reader.error();
}

TEST(Amf3Hostile, CorruptInputIsAnError) {
  struct Case {
    const char* name;
    const char* bytes;
  };
  // A string length or dense count is a U29 holding the number shifted left by one, with the low
  // bit set for inline data. 0B is 11 = 5 << 1 | 1, a string of 5 bytes where only 2 follow; FF FF
  // FF FF is 0x1FFFFFFF, a length of 268435455. With the low bit clear it is a table index: the
  // inner 09 00 points at slot 0, the array still being read.
  const Case cases[] = {
      {"empty input", ""},
      {"truncated integer", "04 FF FF FF"},
      {"truncated double", "05 3F F8 00"},
      {"truncated date", "08 01 00 00"},
      {"string longer than the data", "06 0B 68 65"},
      {"huge string length", "06 FF FF FF FF"},
      {"string reference with an empty table", "06 02"},
      {"huge dense count", "09 FF FF FF FF 01"},
      {"dense count beyond the data", "09 07 01 04 01"},
      {"array without its end of names", "09 01 03 6B 04 01"},
      {"array holding itself", "09 03 01 09 00"},
      {"object reference out of range", "09 03 01 09 04"},
      {"object holding itself", "0A 0B 01 03 61 0A 00 01"},
      {"trait reference out of range", "0A 05"},
      {"unknown externalizable class", "0A 07 03 56 04 01"},
      {"externalizable class with plain traits", "0A 03 03 57"},
      {"huge sealed count", "0A FF FF FF F3 01"},
      {"object without its value", "0A 0B 01 03 61"},
      {"object without its end of members", "0A 0B 01 03 61 04 01"},
      {"sealed names missing", "0A 23 03 50 03 78"},
      {"byte array longer than the data", "0C 0B 01 02"},
      {"xml longer than the data", "0B 09 3C 61"},
      {"vector int beyond the data", "0D 05 00 00 00 00 01"},
      {"vector double beyond the data", "0F 03 00 3F F8"},
      {"vector without its fixed flag", "0E 03"},
      {"vector object without its type name", "10 03 00"},
      {"dictionary without a value", "11 03 00 06 03 6B"},
      {"huge dictionary count", "11 FF FF FF FF 00"},
      {"unknown marker", "12"},
      {"unknown marker FF", "FF 00"},
      {"unknown marker inside an array", "09 03 01 20"},
  };
  for (const auto& c : cases) EXPECT_NE(decodeError(hex(c.bytes)), "") << c.name;
}

TEST(Amf3Hostile, NestingIsBounded) {
  std::vector<std::uint8_t> data;
  // 09 03 01 opens an array with one dense element and no named members, so three bytes buy one
  // level of nesting.
  for (int i = 0; i < 100000; ++i) data.insert(data.end(), {0x09, 0x03, 0x01});
  data.push_back(0x01);
  // Matching the message proves that the depth bound stopped the read, not some other error.
  EXPECT_NE(decodeError(data).find("nested deeper"), std::string::npos);

  // Within the bound it reads.
  std::vector<std::uint8_t> fine;
  // Together with the next test this pins the default depth from below: lowering it under 200
  // levels breaks here.
  for (int i = 0; i < 200; ++i) fine.insert(fine.end(), {0x09, 0x03, 0x01});
  fine.push_back(0x01);
  EXPECT_EQ(decodeError(fine), "");
}

TEST(Amf3Hostile, ReferencesCannotDeepenBeyondTheBound) {
  // [A, B]: A is 200 arrays deep; B is `depthB` arrays deep around a
  // reference to A (slot 1), which puts A's whole depth below B's.
  auto nested = [](int depthB) {
    std::vector<std::uint8_t> data = {0x09, 0x05, 0x01};
    for (int i = 0; i < 200; ++i) data.insert(data.end(), {0x09, 0x03, 0x01});
    data.push_back(0x01);
    for (int i = 0; i < depthB; ++i) data.insert(data.end(), {0x09, 0x03, 0x01});
    // 02 is slot 1 << 1. The outer array took slot 0 and the outermost array of A took slot 1,
    // because an array enters the table before its elements.
    data.insert(data.end(), {0x09, 0x02});
    return data;
  };
  EXPECT_EQ(decodeError(nested(10)), "");
  // Total depth is 1 + 100 + 200 = 301 here and 1 + 10 + 200 = 211 above. The bytes alone never
  // nest more than 201 arrays deep, so the reader has to count the depth of what a reference
  // brings in.
  EXPECT_NE(decodeError(nested(100)).find("nested deeper"), std::string::npos);
}

TEST(Amf3Hostile, ReferenceExpansionIsBounded) {
  // [bytes(1000), [r1, r1], [r2, r2], ...]: 40 doublings of a kilobyte.
  std::vector<std::uint8_t> data = {0x09, 0x53, 0x01};  // 41 elements
  data.push_back(0x0C);
  data.insert(data.end(), {0x8F, 0x51});  // 1000 << 1 | 1 = 2001 = 0x0F 0x51 in U29
  data.insert(data.end(), 1000, 0xAB);
  // The bytes sit in slot 1 and the pair made for slot n becomes slot n + 1, so each pair holds
  // the previous one twice. Input of 1286 bytes would expand to 1000 * 2^40 bytes in the last
  // pair.
  for (std::uint32_t slot = 1; slot <= 40; ++slot) {
    data.insert(data.end(), {0x09, 0x05, 0x01});
    for (int twice = 0; twice < 2; ++twice) {
      data.push_back(0x09);
      std::uint32_t ref = slot << 1;
      if (ref < 0x80) {
        data.push_back(static_cast<std::uint8_t>(ref));
      } else {
        data.push_back(static_cast<std::uint8_t>(ref >> 7 | 0x80));
        data.push_back(static_cast<std::uint8_t>(ref & 0x7F));
      }
    }
  }
  Amf3Reader::Limits limits;
  // 8 MiB is 8388608 bytes; the fourteenth pair alone would hold 16384000 bytes of data.
  limits.maxDecodedBytes = 8 << 20;
  EXPECT_NE(decodeError(data, limits).find("beyond the limit"), std::string::npos);
}

// One set of limits for both sides: at every budget, the writer writes a
// value exactly when the reader then opens it, so no save is unopenable.
TEST(Amf3Limits, TheWriterWritesExactlyWhatTheReaderOpens) {
  Amf3ClassRegistry registry;
  registry.registerClassAlias("Box", {"x", "y"}, false);
  Value box = Value::object("Box");
  box["x"] = 1.5;
  box["y"] = "tall";
  box["note"] = std::string(40, 'n');
  Object anonymous;
  anonymous.members = {{"a", Value(1)}, {"bb", Value::xml("<r/>")}};
  anonymous.dynamic = false;
  // The second box repeats strings and traits already in the tables, so both sides must charge the
  // same for what is written as a reference.
  Value mixed = Value::array({box, box, Value::bytes(std::vector<std::uint8_t>(30, 7)), Value::date(5)});
  mixed["named"] = Value(VectorDouble{{1, 2, 3}, false});
  Dictionary dictionary;
  dictionary.entries = {{Value("k"), Value(VectorInt{{1, 2}, true})}, {Value(3), Value(VectorUInt{{9}, false})}};
  VectorObject objects{"Box", {box, Value::null()}, false};
  const struct {
    const char* name;
    Value value;
  } cases[] = {
      {"a string", Value(std::string(100, 's'))},
      {"a record of the bench", box},
      {"sealed members only", Value(anonymous)},
      {"dense, named, bytes and dates", mixed},
      {"a dictionary of vectors", Value(dictionary)},
      {"a vector of objects", Value(objects)},
  };
  for (const auto& c : cases) {
    // Encoded under the default limits, so the reader gets the complete bytes at every budget,
    // even where the limited writer gives up part way.
    auto full = amf3::encode(c.value, registry);
    ASSERT_TRUE(full) << c.name;
    int written = 0;
    for (std::size_t budget = 0; budget < 4096; budget += 4) {
      amf3::Limits limits;
      limits.maxDecodedBytes = budget;
      // Writer and reader are new for each budget, so no table entry or spent budget carries over.
      Amf3Writer writer(registry, limits);
      const bool writes = writer.writeValue(c.value);
      Amf3Reader reader(full->data(), full->size(), registry, limits);
      Value read;
      EXPECT_EQ(writes, reader.readValue(read)) << c.name << " at " << budget << " bytes: " << writer.error();
      written += writes;
    }
    // Without this, two sides that refuse every budget would agree each time and the test would
    // prove nothing.
    EXPECT_GT(written, 0) << c.name << " fits the largest budget";
  }
}

TEST(Amf3Hostile, DefaultLimitsAreSet) {
  Amf3Reader::Limits limits;
  EXPECT_GT(limits.maxDepth, 16u);
  EXPECT_LE(limits.maxDepth, 1024u);
  EXPECT_LE(limits.maxDecodedBytes, std::size_t{1} << 30);
}

}  // namespace
