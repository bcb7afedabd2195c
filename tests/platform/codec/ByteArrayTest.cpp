/*
 * Checks the byte buffer through one shared cursor: writes and reads both start at the position
 * and move it on, so a test sets the position back to 0 before it reads what it wrote. Expected
 * contents are hex text compared with the whole buffer. Later tests stack the formats on top of
 * each other, AMF values first, then zlib streams, then Base64 text inside an AMF object inside a
 * zlib stream.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/codec/Bytes.h"
#include "platform/core/Base64.h"
#include "platform/core/ByteArray.h"
#include "platform/core/Context.h"

using namespace platform::core;
using testing_bytes::hex;
using testing_bytes::toHex;

namespace {

TEST(ByteArray, NumbersInBothByteOrders) {
  struct Case {
    ByteArray::Endian endian;
    const char* bytes;
  };
  // The same 23 bytes in both orders, field by field: 1 + 2 + 4 + 4 + 4 + 8. 1.5f is 3F C0 00 00
  // in big-endian order and 00 00 C0 3F in little-endian, while the one-byte boolean looks the
  // same in both.
  const Case cases[] = {
      {ByteArray::Endian::Big, "01 FF FE 12 34 56 78 FF FF FF FE 3F C0 00 00 3F F8 00 00 00 00 00 00"},
      {ByteArray::Endian::Little, "01 FE FF 78 56 34 12 FE FF FF FF 00 00 C0 3F 00 00 00 00 00 00 F8 3F"},
  };
  for (const auto& c : cases) {
    ByteArray b;
    b.setEndian(c.endian);
    b.writeBoolean(true);
    b.writeShort(-2);
    b.writeInt(0x12345678);
    b.writeUnsignedInt(0xFFFFFFFE);
    b.writeFloat(1.5f);
    b.writeDouble(1.5);
    EXPECT_EQ(toHex(b.bytes()), c.bytes);
    b.setPosition(0);
    EXPECT_EQ(b.readBoolean(), true);
    EXPECT_EQ(b.readShort(), -2);
    EXPECT_EQ(b.readInt(), 0x12345678);
    EXPECT_EQ(b.readUnsignedInt(), 0xFFFFFFFEu);
    EXPECT_EQ(b.readFloat(), 1.5f);
    EXPECT_EQ(b.readDouble(), 1.5);
    EXPECT_EQ(b.bytesAvailable(), 0u);
  }
}

// From position 1 two bytes are left, too few for an int, a double or three raw bytes. A failed
// read must not use up part of the input, which the unsigned short then proves by still finding 01
// 02.
TEST(ByteArray, ReadsPastTheEndGiveNoneAndKeepThePosition) {
  ByteArray b(hex("00 01 02"));
  b.setPosition(1);
  EXPECT_FALSE(b.readInt());
  EXPECT_FALSE(b.readDouble());
  EXPECT_FALSE(b.readBytes(3));
  EXPECT_EQ(b.position(), 1u);
  EXPECT_EQ(b.readUnsignedShort(), 0x0102);
  EXPECT_FALSE(b.readByte());
  // A position beyond the end is allowed; the bytes available are then 0 and not a wrapped-around
  // difference.
  b.setPosition(100);
  EXPECT_FALSE(b.readUnsignedByte());
  EXPECT_EQ(b.bytesAvailable(), 0u);
  // A length prefix claiming more than there is.
  ByteArray utf(hex("00 05 61 62"));
  EXPECT_FALSE(utf.readUTF());
  // The two prefix bytes were readable, yet the position goes back before them, so the read fails
  // as a whole.
  EXPECT_EQ(utf.position(), 0u);
}

TEST(ByteArray, WritesOverwriteThenGrow) {
  ByteArray b(hex("01 02 03"));
  b.setPosition(2);
  // 0A replaces the 03 at index 2 and 0B extends the buffer to four bytes.
  b.writeShort(0x0A0B);
  EXPECT_EQ(toHex(b.bytes()), "01 02 0A 0B");
  b.setPosition(6);
  // Writing at 6 in a four-byte buffer fills indexes 4 and 5 with zeros first.
  b.writeByte(0xFF);
  EXPECT_EQ(toHex(b.bytes()), "01 02 0A 0B 00 00 FF");
  // Shortening pulls the position back from 7 to the new end.
  b.setLength(2);
  EXPECT_EQ(b.position(), 2u);
}

TEST(ByteArray, UtfTexts) {
  ByteArray b;
  // The prefix counts bytes, not characters: this single character takes three.
  ASSERT_TRUE(b.writeUTF("\xE4\xB8\xAD"));
  b.writeUTFBytes("ab");
  EXPECT_EQ(toHex(b.bytes()), "00 03 E4 B8 AD 61 62");
  // A 16-bit prefix reaches 65535, so 70000 bytes are refused before anything is written and the
  // length stays 7.
  EXPECT_FALSE(b.writeUTF(std::string(70000, 'x')));
  EXPECT_EQ(b.length(), 7u);
  b.setPosition(0);
  EXPECT_EQ(b.readUTF(), "\xE4\xB8\xAD");
  EXPECT_EQ(b.readUTFBytes(2), "ab");
}

TEST(ByteArray, AmfValuesOneAfterAnother) {
  Context::current().reset();
  ByteArray b;
  Value rec = Value::object();
  rec["name"] = "a";
  ASSERT_TRUE(b.writeObject(rec));
  ASSERT_TRUE(b.writeObject(Value("a")));  // fresh tables: written in full again
  // With string tables kept from the first call, the second "a" would be a reference, 06 02, in
  // place of 06 03 61.
  EXPECT_EQ(toHex(b.bytes()), "0A 0B 01 09 6E 61 6D 65 06 03 61 01 06 03 61");
  b.setPosition(0);
  EXPECT_EQ(b.readObject(), rec);
  EXPECT_EQ(b.readObject(), Value("a"));
  std::string error;
  EXPECT_FALSE(b.readObject(&error));
  EXPECT_FALSE(error.empty());
}

TEST(ByteArray, CompressAndUncompressAsZlibStreams) {
  ByteArray b;
  for (int i = 0; i < 1000; ++i) b.writeInt(i % 7);
  std::vector<std::uint8_t> plain = b.bytes();
  b.compress();
  EXPECT_EQ(b.position(), b.length());
  // A zlib stream has at least a two-byte header and a four-byte checksum.
  ASSERT_GE(b.length(), 6u);
  EXPECT_TRUE(zlib::isHeader(b.bytes().data(), b.length()));
  EXPECT_LT(b.length(), plain.size());
  ASSERT_TRUE(b.uncompress());
  EXPECT_EQ(b.position(), 0u);
  EXPECT_EQ(b.bytes(), plain);

  // Plain bytes are not a stream: refused, content kept.
  ByteArray text(testing_bytes::ascii("<root/>"));
  std::string error;
  EXPECT_FALSE(text.uncompress(zlib::kDefaultMaxOutput, &error));
  EXPECT_EQ(text.length(), 7u);
  EXPECT_FALSE(error.empty());
}

// The catalogue file, outside in: a zlib stream of one AMF3 object whose
// member `data` is Base64 of the XML text. Built here byte by byte.
TEST(ByteArray, ReadsTheCatalogueFileChain) {
  Context::current().reset();
  std::string xmlText = "<root><menu name=\"a\"/></root>";
  std::string b64 = base64::encode(xmlText);
  std::vector<std::uint8_t> amf = hex("0A 0B 01 09 64 61 74 61 06");  // {data: "..."}
  // AMF3 puts the length above a low bit of 1 that means the text follows: 40 Base64 characters
  // give 40 << 1 | 1 = 0x51. One byte is enough up to a length of 63, so a longer XML text here
  // would need a longer length field.
  amf.push_back(static_cast<std::uint8_t>(b64.size() << 1 | 1));
  amf.insert(amf.end(), b64.begin(), b64.end());
  // An empty member name ends the object.
  amf.push_back(0x01);
  ByteArray file(zlib::compress(amf));
  ASSERT_TRUE(file.uncompress());
  auto record = file.readObject();
  ASSERT_TRUE(record);
  auto text = base64::decode((*record)["data"].asString());
  ASSERT_TRUE(text);
  EXPECT_EQ(std::string(text->begin(), text->end()), xmlText);
}

}  // namespace
